#pragma once

#include <QString>
#include <QTranslator>

// The pseudo-locale: every text that passes through translation comes back
// between markers and about a third longer, its letters accented. A text
// seen on screen without the markers escaped translation, and one cut short
// or overlapping shows where the layout does not grow with its texts.
// Place markers (%1, %n, %L1, and Qt's %p, %v, %m), the accelerator's
// letter after "&", HTML tags and entities are kept as they are.
class PseudoTranslator : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

inline constexpr QChar PseudoOpen = QChar(0x27E6);    // ⟦
inline constexpr QChar PseudoClose = QChar(0x27E7);   // ⟧

// The pseudo-translation of one text.
QString PseudoTranslate(const QString &text);

// True when the text has a pseudo-translated part: an opening marker with a
// closing one after it.
bool HasPseudoMarkers(const QString &text);
