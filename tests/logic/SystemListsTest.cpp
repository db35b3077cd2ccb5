/*
 * Runs runningPrograms on a made-up process directory, then on the real system together with
 * accessibleVolumes.
 */
#include "support/TestSupport.h"
#include "textmode/SystemLists.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace textfn;

TEST(SystemLists, RunningProgramsOfTheUserOnceEach) {
    Sandbox box;
    const QString proc = box.path(QStringLiteral("proc"));
    // Process 3 comes before 12 in the result, so the order follows the number, not its text. The
    // second "bash" and the empty name are left out.
    for (const auto& [pid, name] : {std::pair{"12", "bash"}, {"3", "quillbox"}, {"40", "bash"}, {"7", ""}}) {
        writeBytes(proc + QStringLiteral("/%1/comm").arg(QLatin1String(pid)), QByteArray(name) + "\n");
    }
    writeBytes(proc + QStringLiteral("/self/comm"), "notaprocess\n");
    writeBytes(proc + QStringLiteral("/99/status"), "no comm: ended\n");
    // The files were just written by this user, so their owner matches getuid().
    EXPECT_EQ(runningPrograms(proc, getuid()),
              QStringList({QStringLiteral("quillbox"), QStringLiteral("bash")}));
    EXPECT_TRUE(runningPrograms(proc, getuid() + 1).isEmpty());  // another user's processes
    // This very program is running.
    EXPECT_FALSE(runningPrograms().isEmpty());
    EXPECT_EQ(accessibleVolumes().value(0), QStringLiteral("/"));
}
