// The font configuration read on a second thread, so that the start does not wait for it while the
// program connects to the display.
#include "startup/FontConfigPreload.h"

#ifdef ZARNIT_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// Parsing the configuration files and mapping the font caches takes about as long as connecting to
// the display does, and Qt's first font would otherwise do it on the main thread. Fontconfig keeps
// one configuration for the process, so Qt's own FcInit then finds it loaded. Where Qt does not use
// fontconfig there is nothing to read ahead.
FontConfigPreload::FontConfigPreload()
{
#ifdef ZARNIT_HAVE_FONTCONFIG
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigPreload::~FontConfigPreload() { Wait(); }

void FontConfigPreload::Wait()
{
    if (reader_.joinable())
        reader_.join();
}
