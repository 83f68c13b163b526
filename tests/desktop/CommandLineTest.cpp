// The desktop command line: every flag lands in its option, a bad value or a flag without one
// leaves the default, and --help prints the list without starting the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2d/desktop/Runner.h"

namespace {

// Checks the parser directly and then through the built game. The helper parse puts a program name
// in front, since a real argument list has one at index 0, and hands parseCommandLine pointers
// into its own copy of the strings; the insertion has to come first, because it can move the
// strings the pointers refer to. One test reads the option fields back, the other compares
// usageText with what a child process prints.
e2d::desktop::RunOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zuvelin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return e2d::desktop::parseCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLine, FlagsLandInTheirOptionsAndBadValuesKeepTheDefaults) {
    auto o =
        parse({"--headless", "--size", "1920x1080", "--seed", "42", "--seconds", "2.5", "--script", "a.txt",
               "--data-dir", "d", "--assets", "as", "--record", "r.replay", "--frame-times", "f.txt"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    // value_or turns an unset seed into 0, so a lost flag fails the comparison instead of reading
    // an empty optional.
    EXPECT_EQ(o.seed.value_or(0), 42u);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assets, "as");
    EXPECT_EQ(o.record, "r.replay");
    EXPECT_EQ(o.frameTimes, "f.txt");
    EXPECT_FALSE(o.showUsage);

    // Each row is parsed alone, so all four values checked below must still be the defaults. The
    // rows cover trailing characters, a zero or huge side, negative and non-numeric values, an
    // empty value, a flag that ends the line without its value, and an unknown flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1920x"}, {"--size", "0x720"},  {"--size", "1920x1080x"}, {"--size", "99999x720"},
        {"--seed", "-3"},    {"--seed", "12ab"},   {"--seed", ""},           {"--seconds", "0"},
        {"--seconds", "-1"}, {"--seconds", "nan"}, {"--seconds", "1s"},      {"--seconds"},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : "(no value)"));
        auto d = parse(args);
        EXPECT_EQ(d.width, 1280);
        EXPECT_EQ(d.height, 720);
        EXPECT_FALSE(d.seed.has_value());
        EXPECT_EQ(d.seconds, 0);
    }
}

TEST(CommandLine, HelpPrintsEveryFlagAndRunsNothing) {
    EXPECT_TRUE(parse({"--help"}).showUsage);
    EXPECT_TRUE(parse({"--headless", "-h"}).showUsage);
    const std::string usage = e2d::desktop::usageText();
    for (const char* flag :
         {"--headless", "--draw-every-frame", "--size", "--script", "--seconds", "--data-dir", "--assets",
          "--seed", "--record", "--replay", "--frame-times", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;

    // The game itself: the list on stdout, exit status 0, and no frame played (no run hash printed).
    FILE* game = ::popen(ZUVELIN_EXECUTABLE " --help 2>&1", "r");
    ASSERT_NE(game, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, game)) out += buf;
    EXPECT_EQ(::pclose(game), 0);
    // The command joins stderr to stdout, so a single log line beside the list would also break
    // this equality.
    EXPECT_EQ(out, usage);
}

}  // namespace
