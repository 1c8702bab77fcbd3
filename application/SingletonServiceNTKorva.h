#pragma once
// Whether this process runs as a system service: no user sits in front of it, so a box it
// shows must close by itself.

class TSingletonServiceNTKorva {
public:
    // Set by the service's start-up; false in every other process.
    static bool EstLance();
    static void SetLance(bool ALance);
};
