#pragma once

#include "app/AppState.h"
#include "mosa/TablePage.h"
#include "support/RecordingApp.h"
#include "tableeditor/TableEditor.h"

#include <gtest/gtest.h>

// A table editor on a 6 x 6 table document (data cells 1..5 by 1..5), laid out on
// an 800 x 600 page, with no window.
struct TableEditorFixture : ::testing::Test {
    RecordingApp app;
    TablePage table{app};
    TableEditor editor{app, table};
    MosaDocument& doc = table.mosa;

    void SetUp() override {
        app.appState.docKind = words::kMosa;
        ASSERT_TRUE(doc.resize(6, 6));
        doc.layOut(800, 600);
    }
};
