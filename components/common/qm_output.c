#define _GNU_SOURCE
#include "qm_output.h"

#include <errno.h>
#include <fcntl.h>
#include <libgen.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <libavutil/error.h>
#include <libavutil/mem.h>

#include "qm_report.h"

/* Large enough that a muxer's writes reach the kernel in few system calls. */
static const int avio_buffer_size = 256 * 1024;

static const char temp_suffix[] = ".part";

static int fail(qm_output *out, const char *what, int averror)
{
    if (!out->error)
        out->error = averror;
    qm_report_error(out->path, what, averror);
    return averror;
}

/* A symbolic link at the target that another user owns may have been
 * planted in a folder that both can write (/tmp, a group share), to have us
 * replace a file of ours that it names. It is never written through, as the
 * kernel's protected_symlinks rule keeps a sticky folder's links from being
 * followed; a link of the user's own is. */
static int foreign_link(const struct stat *st)
{
    return S_ISLNK(st->st_mode) && st->st_uid != geteuid();
}

static int refuse_foreign_link(qm_output *out)
{
    qm_report_errorf(out->path, "cannot write the output: it is a symbolic link that another user owns");
    return out->error = AVERROR(EPERM);
}

/* Links are followed no further than the kernel follows them. */
enum { max_link_hops = 40 };

/* Where the link held open by fd leads: its text, taken relative to the
 * folder of the link's own name. NULL when it cannot be read. */
static char *link_destination(int fd, const char *name)
{
    char text[PATH_MAX], *folder, *joined;
    ssize_t length = readlinkat(fd, "", text, sizeof(text) - 1);
    size_t size;

    if (length < 0)
        return NULL;
    text[length] = '\0';
    if (text[0] == '/' || !strchr(name, '/'))
        return strdup(text);
    if (!(folder = strdup(name)))
        return NULL;
    *strrchr(folder, '/') = '\0';
    size = strlen(folder) + 1 + (size_t)length + 1;
    if ((joined = malloc(size)))
        snprintf(joined, size, "%s/%s", folder, text);
    free(folder);
    return joined;
}

/* A link at the target is kept and the file it names is replaced, as an
 * ordinary overwrite would do; a link that names nothing is replaced itself.
 * The links are followed one at a time, each held open while its owner is
 * checked and its text read, so that none can be swapped for another in
 * between. Sets out->target, or returns an error that has been reported. */
static int resolve_target(qm_output *out)
{
    char *name = strdup(out->path);

    for (int hop = 0; name && hop < max_link_hops; hop++) {
        int fd = open(name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        char *next;

        if (fd < 0 || fstat(fd, &st) != 0) {
            /* Nothing there, or nothing that can be examined: the target
             * is the path itself, and the checks that follow tell why. */
            if (fd >= 0)
                close(fd);
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            close(fd);
            out->target = name;
            return 0;
        }
        if (foreign_link(&st)) {
            close(fd);
            free(name);
            return refuse_foreign_link(out);
        }
        next = link_destination(fd, name);
        close(fd);
        free(name);
        name = next;
    }
    free(name);
    if (!(out->target = strdup(out->path)))
        return fail(out, "cannot create the output", AVERROR(ENOMEM));
    return 0;
}

static int check_target(qm_output *out, const struct stat *input)
{
    struct stat st;

    if (stat(out->target, &st) != 0) {
        if (errno == ENOENT)
            return 0;
        return fail(out, "cannot examine the output", AVERROR(errno));
    }
    if (input && st.st_dev == input->st_dev && st.st_ino == input->st_ino) {
        qm_report_errorf(out->path, "cannot write the output: it is the input file");
        return out->error = AVERROR(EINVAL);
    }
    if (!S_ISREG(st.st_mode)) {
        qm_report_errorf(out->path, "cannot write the output: it exists and is not a regular file");
        return out->error = AVERROR(EINVAL);
    }
    /* Replacing goes through the folder, which would get round a file that
     * its owner has made read-only; overwriting it in place would not. */
    if (faccessat(AT_FDCWD, out->target, W_OK, AT_EACCESS) != 0)
        return fail(out, "cannot overwrite the output", AVERROR(errno));
    out->mode = st.st_mode & 07777;
    return 0;
}

static char *folder_of(const char *path)
{
    char *copy = strdup(path);
    char *folder;

    if (!copy)
        return NULL;
    folder = strdup(dirname(copy));
    free(copy);
    return folder;
}

/* "<folder>/.<program>-XXXXXX.part", the template of a named temporary file. */
static char *temp_template(const qm_output *out)
{
    size_t size = strlen(out->folder) + strlen(qm_program_name()) + sizeof(temp_suffix) + 16;
    char *name = malloc(size);

    if (name)
        snprintf(name, size, "%s/.%s-XXXXXX%s", out->folder, qm_program_name(), temp_suffix);
    return name;
}

/* Errors that say the folder's file system cannot make unnamed files; old
 * kernels take O_TMPFILE for O_DIRECTORY and answer EISDIR. */
static int tmpfile_unsupported(int err)
{
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

/* An unnamed file in the target's folder: it has no name until it is
 * complete, so neither a crash nor SIGKILL can leave it behind. It is open
 * for reading too, as the tags are written into the finished audio. The mode
 * is the usual one, umask and default ACLs applied by the kernel. */
static int create_unnamed(qm_output *out)
{
    out->fd = open(out->folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (out->fd < 0)
        return -errno;
    out->unnamed = 1;
    if (out->mode)
        fchmod(out->fd, out->mode);
    return 0;
}

/* Where the file system has no unnamed files: a named temporary file that
 * the signal handler removes on SIGTERM, SIGINT and SIGHUP. */
static int create_named(qm_output *out)
{
    mode_t mask;

    if (!(out->temp = temp_template(out)))
        return -ENOMEM;
    out->fd = mkostemps(out->temp, sizeof(temp_suffix) - 1, O_CLOEXEC);
    if (out->fd < 0) {
        int err = errno;
        free(out->temp);
        out->temp = NULL;
        return -err;
    }
    qm_cleanup_register(out->temp);

    /* mkostemps makes the file private; the result gets the mode of the file
     * it replaces, or the usual one for a new file. */
    if (!out->mode) {
        mask = umask(0);
        umask(mask);
        out->mode = 0666 & ~mask;
    }
    fchmod(out->fd, out->mode);
    return 0;
}

/* Tests may switch the unnamed file off to cover the named one. */
int qm_output_use_unnamed = 1;

static int create_temp(qm_output *out)
{
    int err = -EOPNOTSUPP;

    if (!(out->folder = folder_of(out->target)))
        return fail(out, "cannot create the output", AVERROR(ENOMEM));
    if (qm_output_use_unnamed)
        err = create_unnamed(out);
    if (err < 0 && tmpfile_unsupported(-err))
        err = create_named(out);
    if (err < 0)
        return fail(out, "cannot create a file in the output's folder", AVERROR(-err));
    return 0;
}

int qm_output_open(qm_output *out, const char *path, const struct stat *input)
{
    int ret;

    memset(out, 0, sizeof(*out));
    out->fd = -1;
    out->path = path;
    if ((ret = resolve_target(out)) < 0 || (ret = check_target(out, input)) < 0)
        return ret;
    return create_temp(out);
}

/* The file is made afresh at "<target>.part" and written there in place, so
 * that a reader can follow it while it grows; a file or a link already there
 * is refused, never followed or removed. */
static int create_growing(qm_output *out)
{
    size_t size = strlen(out->target) + sizeof(temp_suffix);
    char *name = malloc(size);

    if (!name)
        return fail(out, "cannot create the output", AVERROR(ENOMEM));
    snprintf(name, size, "%s%s", out->target, temp_suffix);
    out->fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out->fd < 0) {
        int err = errno;
        if (err == EEXIST)
            qm_report_errorf(out->path, "cannot write the output: %s exists already", name);
        else
            qm_report_error(name, "cannot create the output", AVERROR(err));
        free(name);
        return out->error = AVERROR(err);
    }
    out->temp = name;
    qm_cleanup_register(out->temp);
    fchmod(out->fd, out->mode);
    return 0;
}

int qm_output_open_private(qm_output *out, const char *path, const struct stat *input, int growing)
{
    struct stat link_st;
    int ret;

    memset(out, 0, sizeof(*out));
    out->fd = -1;
    out->path = path;
    if (!(out->target = strdup(path)))
        return fail(out, "cannot create the output", AVERROR(ENOMEM));
    /* A link here may have been planted by someone else; the rename at the
     * end would replace only the link, but the user is told at once. */
    if (lstat(path, &link_st) == 0 && S_ISLNK(link_st.st_mode)) {
        qm_report_errorf(out->path, "cannot write the output: it is a symbolic link");
        return out->error = AVERROR(EINVAL);
    }
    if ((ret = check_target(out, input)) < 0)
        return ret;
    out->mode = 0600;
    if (!growing)
        return create_temp(out);
    if (!(out->folder = folder_of(out->target)))
        return fail(out, "cannot create the output", AVERROR(ENOMEM));
    return create_growing(out);
}

int qm_output_write_at(qm_output *out, const void *data, size_t size, uint64_t offset)
{
    const char *bytes = data;

    if (out->error)
        return out->error;
    while (size > 0) {
        ssize_t written = pwrite(out->fd, bytes, size, (off_t)offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(out, "cannot write the output", AVERROR(errno));
        }
        bytes += written;
        size -= (size_t)written;
        offset += (uint64_t)written;
    }
    if (offset > out->size)
        out->size = offset;
    return 0;
}

int qm_output_write(qm_output *out, const void *data, size_t size)
{
    int ret = qm_output_write_at(out, data, size, out->position);

    if (ret == 0)
        out->position += size;
    return ret;
}

static int output_write(void *opaque, uint8_t *buf, int buf_size)
{
    qm_output *out = opaque;
    int ret = qm_output_write(out, buf, (size_t)buf_size);

    return ret < 0 ? ret : buf_size;
}

static int64_t output_seek(void *opaque, int64_t offset, int whence)
{
    qm_output *out = opaque;

    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return (int64_t)out->size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += (int64_t)out->position;
        break;
    case SEEK_END:
        offset += (int64_t)out->size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    out->position = (uint64_t)offset;
    return offset;
}

int qm_output_open_avio(qm_output *out, AVIOContext **io)
{
    unsigned char *buffer = av_malloc(avio_buffer_size);

    if (!buffer)
        return fail(out, "cannot allocate the output buffer", AVERROR(ENOMEM));
    out->io = avio_alloc_context(buffer, avio_buffer_size, 1, out, NULL,
                                 output_write, output_seek);
    if (!out->io) {
        av_free(buffer);
        return fail(out, "cannot allocate the output buffer", AVERROR(ENOMEM));
    }
    *io = out->io;
    return 0;
}

static void free_avio(qm_output *out)
{
    if (out->io) {
        av_freep(&out->io->buffer);
        avio_context_free(&out->io);
    }
}

/* Replaces the six X's of a template with random letters. */
static void fill_random_name(char *x)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    uint64_t r;

    if (getrandom(&r, sizeof(r), GRND_NONBLOCK) != (ssize_t)sizeof(r))
        r = (uint64_t)getpid() << 32 ^ (uint64_t)clock();
    for (int i = 0; i < 6; i++, r /= 62)
        x[i] = letters[r % 62];
}

/* Gives the unnamed file a temporary name beside the target. linkat cannot
 * replace a file, so the name is a fresh one, and rename then puts it over
 * the target. Without CAP_DAC_READ_SEARCH, AT_EMPTY_PATH is refused and the
 * file is reached through /proc instead. */
static int link_unnamed(qm_output *out)
{
    char proc_path[64];
    int err = EEXIST;

    snprintf(proc_path, sizeof(proc_path), "/proc/self/fd/%d", out->fd);
    for (int attempt = 0; attempt < 100 && err == EEXIST; attempt++) {
        int ret;

        free(out->temp);
        if (!(out->temp = temp_template(out)))
            return -ENOMEM;
        fill_random_name(out->temp + strlen(out->temp) - (sizeof(temp_suffix) - 1) - 6);
        ret = linkat(out->fd, "", AT_FDCWD, out->temp, AT_EMPTY_PATH);
        if (ret != 0 && (errno == ENOENT || errno == EPERM))
            ret = linkat(AT_FDCWD, proc_path, AT_FDCWD, out->temp, AT_SYMLINK_FOLLOW);
        if (ret == 0) {
            qm_cleanup_register(out->temp);
            return 0;
        }
        err = errno;
    }
    free(out->temp);
    out->temp = NULL;
    return -err;
}

static void sync_folder(const char *folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

int qm_output_commit(qm_output *out, int sync)
{
    struct stat st;
    int err;

    if (out->io) {
        avio_flush(out->io);
        if (out->io->error < 0 && !out->error)
            fail(out, "cannot write the output", out->io->error);
    }
    if (out->error)
        goto fail;
    if (sync && fsync(out->fd) != 0 && errno != EINVAL) {
        fail(out, "cannot write the output to disk", AVERROR(errno));
        goto fail;
    }
    if (out->unnamed && (err = link_unnamed(out)) < 0) {
        fail(out, "cannot give the finished output a name", AVERROR(-err));
        goto fail;
    }
    if (close(out->fd) != 0) {
        out->fd = -1;
        fail(out, "cannot close the output", AVERROR(errno));
        goto fail;
    }
    out->fd = -1;
    /* A link may have been planted at the target since it was checked. The
     * rename would replace the link and not follow it, but the user is told
     * rather than left to find a file where a link of someone else's was. */
    if (lstat(out->target, &st) == 0 && foreign_link(&st)) {
        refuse_foreign_link(out);
        goto fail;
    }
    if (rename(out->temp, out->target) != 0) {
        fail(out, "cannot move the finished output into place", AVERROR(errno));
        goto fail;
    }
    /* The new name reaches the disk with the folder. */
    if (sync)
        sync_folder(out->folder);
    qm_cleanup_register(NULL);
    free(out->temp);
    out->temp = NULL;
    qm_output_abort(out);
    return 0;

fail:
    qm_output_abort(out);
    return out->error;
}

void qm_output_abort(qm_output *out)
{
    free_avio(out);
    if (out->fd >= 0) {
        close(out->fd);
        out->fd = -1;
    }
    if (out->temp) {
        unlink(out->temp);
        qm_cleanup_register(NULL);
        free(out->temp);
        out->temp = NULL;
    }
    free(out->target);
    out->target = NULL;
    free(out->folder);
    out->folder = NULL;
}
