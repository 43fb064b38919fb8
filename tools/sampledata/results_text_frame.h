#pragma once
// The results screen with its text showing, for the frame bench and the frame comparison test.
class Application;
class ResultsScreen;

namespace sample {

// Opens the results of stage 1 at clear level 5 in `app` (scenario 1 in its settings), with an
// empty replay that ends at once, so that the pages are typeset and the text shows. Null when
// the screen did not reach its text.
ResultsScreen* openResultText(Application& app, bool largeWindow);

// Page 0 at `page0` and page 1 at `page1` within the text window, the picture `fadeCount`
// frames before its fade-in ends (0: no picture).
void placeResultText(ResultsScreen& screen, int fadeCount, int page0, int page1);

}  // namespace sample
