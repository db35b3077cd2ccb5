#pragma once

#include "mosa/MosaDocument.h"

#include <QImage>
#include <QString>

// Everything a cell holds, taken out of the document whole: what a drag, a copy or
// an undo step carries from one place to another.
struct CellContent {
    QString text;
    QString function;
    QString function2;
    QString computed;
    QString grid;
    StyleSlots styles;
    CellAction action;
    QImage picture;
    bool operator==(const CellContent& other) const;
};

CellContent readCell(const MosaDocument& doc, CellRef cell);
void writeCell(MosaDocument& doc, CellRef cell, const CellContent& content);
