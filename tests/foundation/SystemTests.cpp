#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Paths.h"
#include "foundation/TmyFile.h"
#include "foundation/TmyRegistry.h"
#include "foundation/TmyTime.h"

TEST(Registry, ReadsWhatItWroteAndDefaultsOtherwise) {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\FoundationTest");
    TmyRegistry registry(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    ASSERT_TRUE(registry.OpenKey("Software", false, KEY_ALL_ACCESS));
    EXPECT_FALSE(registry.OpenKey("FoundationTest\\Deep", false, KEY_ALL_ACCESS));
    ASSERT_TRUE(registry.OpenKey("FoundationTest\\Deep", true, KEY_ALL_ACCESS));

    const TmyString longText = std::string(40, 'x');
    EXPECT_TRUE(registry.WriteInt("Number", -7));
    EXPECT_TRUE(registry.WriteString("Long", longText));
    EXPECT_TRUE(registry.WriteString("FourBytes", "abc"));
    EXPECT_TRUE(registry.WriteBinary("Unterminated", longText.CStr(), 17));

    TmyRegistry reader(HKEY_CURRENT_USER, KEY_READ);
    ASSERT_TRUE(reader.OpenKey("Software\\FoundationTest\\Deep", false, KEY_READ));
    EXPECT_EQ(reader.ReadInt("Number", 1), -7);
    EXPECT_EQ(reader.ReadInt("FourBytes", 1), 1);
    EXPECT_EQ(reader.ReadString("Long", ""), longText);
    EXPECT_EQ(reader.ReadString("Unterminated", ""), longText.SubString(0, 17));
    EXPECT_EQ(reader.ReadString("Missing", "default"), "default");
    char tooSmall[16];
    EXPECT_EQ(reader.ReadBinary("Unterminated", tooSmall, sizeof tooSmall), 0u);
    EXPECT_FALSE(reader.WriteInt("Number", 2));
}

TEST(Files, AreCreatedWrittenAndFound) {
    const TmyString top = TmyGetPersonalFolder() + "\\FoundationTest";
    const TmyString folder = top + "\\a\\b";
    const TmyString path = folder + "\\file";
    std::filesystem::remove_all(top.CStr());
    EXPECT_FALSE(TmyDirectoryExists(top));
    ASSERT_TRUE(TmyForceDirectories(folder));

    TmyFile missing(path, GENERIC_READ, OPEN_ALWAYS, FILE_SHARE_READ);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Write("x", 1), 0u);
    EXPECT_EQ(missing.GetSize(), 0u);
    EXPECT_FALSE(TmyFileExists(path));

    TmyFile file(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, FILE_SHARE_READ);
    EXPECT_EQ(file.Write("hello", 5), 5u);
    EXPECT_TRUE(file.Seek(3));
    char tail[8] = {};
    EXPECT_EQ(file.Read(tail, sizeof tail), 2u);
    EXPECT_STREQ(tail, "lo");
    EXPECT_TRUE(file.Seek(5'000'000'000));
    EXPECT_EQ(file.Tell(), 5'000'000'000u);
    EXPECT_EQ(file.GetSize(), 5u);

    EXPECT_TRUE(TmyFileExists(path));
    EXPECT_FALSE(TmyFileExists(folder));
    EXPECT_FALSE(TmyForceDirectories(path));
    for (const TmyString& existing : {folder + "\\", TmyString("C:\\"), TmyString()}) {
        EXPECT_TRUE(TmyDirectoryExists(existing)) << existing.CStr();
    }
}

TEST(Time, CountsFrom2000AndConvertsLongIntervals) {
    const SYSTEMTIME time{2000, 1, 0, 1, 0, 0, 30, 0};
    FILETIME fileTime;
    SystemTimeToFileTime(&time, &fileTime);
    EXPECT_EQ(TmyTime(std::bit_cast<uint64_t>(fileTime)).SecondsSince2000(), 30);

    constexpr uint64_t kWeekSeconds = 7 * 24 * 3600;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    EXPECT_EQ(TmyTimeCounter().ToUnits(kWeekSeconds * frequency.QuadPart, TmyTimeCounter::kNanoseconds),
              kWeekSeconds * 1'000'000'000);
}
