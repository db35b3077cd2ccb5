#pragma once

#include "core/TextFileFormat.h"

#include <QString>

// Whether a text fits the encoding its document was read in, and the encoding's
// short name for the status strip.

// The characters of `text` that `format` cannot hold, each once, in the order
// they first appear, at most `max` of them; empty when the text fits (always for
// UTF-8 and UTF-16).
QString charactersNotHeld(const QString& text, const TextFormat& format, int max = 8);

// "cp1251", "UTF-8", "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "KOI8-R", "cp1252" ...
QString encodingLabel(const TextFormat& format);
