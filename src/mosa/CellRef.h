#pragma once

// A cell address: column first, as everywhere in table documents.
struct CellRef {
    int column = 0;
    int row = 0;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};
