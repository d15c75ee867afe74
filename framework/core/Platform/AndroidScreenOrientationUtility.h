#pragma once

namespace Orvo {
class JavaRuntime;
}

namespace Modules::General {

// The device's system-wide auto-rotate switch, read through the Java bridge.
class AndroidScreenOrientationUtility {
public:
    // Whether the system setting "accelerometer_rotation" is 1; any failure of the Java calls counts as
    // allowed.
    static bool AllowAutoRotation();
    // The Java side asked (null: the process's default one).
    static void SetJavaRuntime(Orvo::JavaRuntime* runtime);
};

} // namespace Modules::General
