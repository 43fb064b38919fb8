// The blank page that text and tracks are drawn into at run time: 512 by 512, fully
// transparent, so it shows nothing but what is drawn on it.
#include "sampledata/picture.h"

SAMPLE_DATA(renderTargetClear) {
    sample::Picture page(512, 512, 0x00000000u);
    page.save(out, "GRP\\TEX_clear_512.mvg");
}
