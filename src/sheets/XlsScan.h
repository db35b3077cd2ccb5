#pragma once

#include "core/Result.h"

#include <QByteArrayView>

// The .xls library sizes its memory and its work by what the file claims: the
// declared extent of every sheet (all of its cells are allocated), the count of
// shared strings, and each date cell's day number (counted day by day). This scan
// walks the workbook's records first and refuses a file whose claims would take
// gigabytes or minutes; the message gives the reason only.
Status checkXlsWorkload(QByteArrayView file);
