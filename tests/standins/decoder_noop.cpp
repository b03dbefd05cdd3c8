// A decoder that ends at once without writing anything.

int main()
{
    return 0;
}
