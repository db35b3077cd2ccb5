#pragma once

// The most of a sheet that goes into a table; cells beyond are left out with a note.
struct SheetLimits {
    int maxRows = 1000;
    int maxColumns = 500;
};
