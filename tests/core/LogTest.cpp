/*
 * Feeds raw byte strings to the log and compares the stored line with its escaped form.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace qh {
namespace {

// Whatever a line holds, what is kept (and echoed, and dumped as JSON) is printable UTF-8.
TEST(LogTest, LinesKeepTextAndEscapeControlBytesAndBrokenUtf8) {
    // The explicit length 8 keeps the text after the embedded zero byte. Some literals are split
    // because a hex escape takes in every hex digit that follows: "\x07del" would swallow the
    // "de".
    struct Case {
        std::string raw;
        std::string kept;
    } cases[] = {
        {"plain text, tabs\tand\nnewlines", "plain text, tabs\tand\nnewlines"},
        {"Выключи котёл — ü ✓ 🙂", "Выключи котёл — ü ✓ 🙂"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"cr\rbell\x07"
         "del\x7f",
         "cr\\x0dbell\\x07del\\x7f"},
        {"lone \xff and \xc3( and \xe2\x82", "lone \\xff and \\xc3( and \\xe2\\x82"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80, past max \xf4\x90\x80\x80",
         "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80, past max \\xf4\\x90\\x80\\x80"},
        {"C1 control \xc2\x9b"
         "2J",
         "C1 control \\xc2\\x9b2J"},
    };
    Debug::SetEcho(false);
    for (const auto& c : cases) {
        Debug::Clear();
        Debug::LogWarning(c.raw);
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(Debug::Lines()[0], "Warning: " + c.kept);
        // With its default settings dump() throws on invalid UTF-8, so this proves the kept text
        // is valid.
        EXPECT_NO_THROW((void)nlohmann::json(Debug::Lines()).dump()) << c.kept;
    }
    Debug::SetEcho(true);
    Debug::Clear();
}

}  // namespace
}  // namespace qh
