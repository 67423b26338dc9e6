// What the report reads from the storage: every student with an id that finds the
// same student again.

#include "server_harness.h"
#include "storage.h"

#include <gtest/gtest.h>

using namespace tamreen::backend;

namespace {

// Fills a temporary database with three students and checks that the whole report and the
// single-student report agree field by field, so an id taken from the list can be used to ask for
// that student alone.
TEST(StorageReportTest, OneStudentIsFoundByTheIdTheWholeReportGives)
{
    harness::TempDir dir;
    auto storage = OpenStorage(dir.file("school.db"));
    storage->putStudent("zaid", "hash", 2);
    storage->putStudent("ali", "hash", 1);
    storage->putStudent("idle", "hash", 1);
    const auto zaid = storage->findStudent("zaid");
    const auto ali = storage->findStudent("ali");
    // Counts are stored per skill and kind, and the report joins both kinds of one skill in one
    // entry: zaid's three calls give two entries, skill 20 with 5 correct and 2 wrong, and skill
    // 28 with 1 wrong.
    storage->storeCount(zaid->id, CountKind::Correct, 20, 5);
    storage->storeCount(zaid->id, CountKind::Wrong, 20, 2);
    storage->storeCount(zaid->id, CountKind::Wrong, 28, 1);
    storage->storeCount(ali->id, CountKind::Correct, 19, 3);

    const auto all = storage->report();
    // A wrong size has to stop the test here, because the indexing below would read past the end.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "ali"); // first half before second, by name
    EXPECT_EQ(all[1].name, "idle");
    EXPECT_EQ(all[2].name, "zaid");
    for (const auto &s : all) {
        EXPECT_EQ(s.id, storage->findStudent(s.name)->id) << s.name;
        const auto one = storage->studentReport(s.id);
        ASSERT_TRUE(one) << s.name;
        EXPECT_EQ(one->name, s.name);
        EXPECT_EQ(one->half, s.half);
        ASSERT_EQ(one->counts.size(), s.counts.size()) << s.name;
        for (size_t i = 0; i < s.counts.size(); ++i) {
            EXPECT_EQ(one->counts[i].skill, s.counts[i].skill);
            EXPECT_EQ(one->counts[i].correct, s.counts[i].correct);
            EXPECT_EQ(one->counts[i].wrong, s.counts[i].wrong);
            EXPECT_EQ(one->counts[i].updatedAt, s.counts[i].updatedAt);
        }
    }
    const auto z = storage->studentReport(zaid->id);
    ASSERT_EQ(z->counts.size(), 2u);
    EXPECT_EQ(z->counts[0].skill, 20);
    EXPECT_EQ(z->counts[0].correct, 5);
    EXPECT_EQ(z->counts[0].wrong, 2);
    EXPECT_EQ(z->counts[1].skill, 28);
    EXPECT_EQ(z->counts[1].wrong, 1);
    EXPECT_TRUE(storage->studentReport(storage->findStudent("idle")->id)->counts.empty());
    // An id that belongs to no student gives an empty result, unlike idle, who exists and gets a
    // report without counts.
    EXPECT_FALSE(storage->studentReport(0));
    EXPECT_FALSE(storage->studentReport(zaid->id + ali->id + 100));
}

} // namespace
