#pragma once
// The one-time merge of add-on stages described by "append.dat" into the settings.
class Application;

// Its presence says the merge was made.
constexpr const char* kAddOnMarkerFileName = "appMrg.dat";

// 0 merged, 1 refused with a message, 4 the marker could not be written.
int mergeAddOnScenarios(Application& application);
// The window caption, which the marker file also holds.
const char* windowCaptionText();
