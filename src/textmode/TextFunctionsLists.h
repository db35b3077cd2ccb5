#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The generated texts of the additional functions, appended to the text.
namespace textfn {

// A to Z and back, then А to Я and back, each letter followed by a space, the
// backward rows ending with the count: four lines joined by `lineBreak`.
QString letterRows(const QString& lineBreak);
// Every Windows-1251 character from 32 to 255, each followed by a space.
QString ansiSymbols();

// A password of 1 to 19 Latin letters, every length and every letter equally
// likely. `draw(n)` gives a number below n; by default the system's cryptographic
// source.
using RandomBelow = std::function<quint32(quint32 bound)>;
QString password(const RandomBelow& draw = {});

// `text` with `lines` added as lines of their own, each ended by `lineBreak`; a
// text whose last line is not ended gets a line break first.
QString withLinesAdded(const QString& text, const QStringList& lines, const QString& lineBreak);

}  // namespace textfn
