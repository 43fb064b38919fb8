// The sample pictures carry only words a game would show: no developer's label naming a file,
// a cell, a button state, a size or a picture's number. Every text the generator draws is
// checked against the shapes such labels take.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "sampledata/picture.h"
#include "sampledata/registry.h"
#include "support/temp_folder.h"

namespace {

struct Shape {
    const char* what;
    std::regex pattern;
};

const std::vector<Shape>& placeholderShapes() {
    static const std::vector<Shape> shapes = {
        {"a file name", std::regex(R"(\.(mvg|bmp|png|dat|cur)|\\)", std::regex::icase)},
        {"a size", std::regex(R"([0-9]+ *(×|x) *[0-9]+)")},
        {"a cell position", std::regex(R"(\( *[0-9]+ *, *[0-9]+ *\))")},
        // A word with a number after it: a state, an index or a picture's number ("閉じる 0",
        // "顔 1", "レベル2"). Ranges and fractions ("(1～4)", "1/2") end otherwise.
        {"a numbered word", std::regex(R"([^0-9/ ] ?[0-9]+$)")},
        // The game's words are Japanese; a Latin letter is a file's, a cell's or a group's tag.
        {"a Latin tag", std::regex(R"([A-Za-z])")},
    };
    return shapes;
}

// The shapes a text takes that a game's own words never do.
std::vector<std::string> placeholderShapesOf(const std::string& text) {
    std::vector<std::string> found;
    for (const Shape& s : placeholderShapes())
        if (std::regex_search(text, s.pattern)) found.emplace_back(s.what);
    return found;
}

}  // namespace

TEST(SamplePictureWords, TheShapesOfAPlaceholderAreTold) {
    const struct {
        const char* text;
        bool placeholder;
    } cases[] = {
        {"PopWin00 味方", true}, {"前頁 3", true},       {"閉じる 0", true},   {"18D02.mvg (0, 1024)", true},
        {"閃光 432×256", true},  {"顔 1", true},         {"レベル2", true},    {"battleBG_FA01.mvg 艦隊 対 航空隊", true},
        {"896×640", true},       {"詳細 A", true},       {"索敵", false},      {"(1～4)", false},
        {"1/2倍", false},        {"7", false},           {"ＯＫ", false},      {"第一幕 珊瑚の海", false},
        {"新しい記録へ ▲", false}, {"次に起動したときの画面の大きさです", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!placeholderShapesOf(c.text).empty(), c.placeholder) << c.text;
}

TEST(SamplePictureWords, NoPictureNamesAFileCellStateOrSize) {
    testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
    sample::takeDrawnTexts();
    sample::generateSampleData(folder.path());
    const std::vector<std::string> texts = sample::takeDrawnTexts();
    ASSERT_GT(texts.size(), 100u) << "the pictures' words are recorded";
    for (const std::string& text : texts)
        for (const std::string& what : placeholderShapesOf(text)) ADD_FAILURE() << "\"" << text << "\" names " << what;
}
