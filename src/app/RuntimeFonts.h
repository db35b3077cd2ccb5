#pragma once

#include <QList>
#include <QString>

// Fonts the program adds while it runs (the font preview of .ttf files); they are
// released again when the window closes.
class RuntimeFonts {
public:
    ~RuntimeFonts() { releaseAll(); }
    // The family name the system gives the added face, empty when it cannot be added.
    QString add(const QString& fontFile);
    void releaseAll();
    int count() const { return int(ids_.size()); }

private:
    QList<int> ids_;
};
