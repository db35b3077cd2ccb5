#include "core/CommandFile.h"

#include <gtest/gtest.h>

using commandfile::ValueSet;

namespace {

QStringList pathFields(const QString& line) {
    const commandfile::Parsed p = commandfile::ReadCommandLines({"T", line}, ValueSet::Paths, 9, 10);
    return p.entries.value(0);
}

}  // namespace

// Values written with quotePathValue read back in their places, empty ones included:
// two commas in a row hold an empty value, not a value that starts with a comma.
TEST(CommandFile, EmptyPathValuesKeepTheirPlaces) {
    const QList<QStringList> entries = {
        {"File", "", "", "12:00"},
        {"File", "/a", "", "x"},
        {"Key", "", "", "", "\"q\", r"},
    };
    for (const QStringList& fields : entries) {
        QStringList values;
        for (const QString& v : fields.mid(1)) values << commandfile::quotePathValue(v);
        const QString line = fields[0] + ":=" + values.join(u',');
        EXPECT_EQ(pathFields(line), fields) << line.toStdString();
    }
}
