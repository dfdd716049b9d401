// Reads the system's font configuration on a second thread while the program connects to the
// display, so that the windows' first text need not wait for it.
#pragma once

#include <thread>

class FontConfigPreload {
public:
    // Starts reading; made before the application object, it shares no state with Qt.
    FontConfigPreload();
    // Waits until the configuration is read: from then on Qt finds it ready.
    ~FontConfigPreload();
    void Wait();

    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

private:
    std::thread reader_;
};
