/*
 * Translates Qt input values into the Windows-style codes that the message handlers expect: mouse
 * buttons and modifiers into an MK_ bit mask, and a key into a virtual key code. Both functions
 * take Qt's flags as plain integers, rebuild them with fromInt, and keep no state between calls.
 */
#include "platform/vcl/TouchesQt.h"

#include "platform/vcl/Controles.h"

#include <Qt>

namespace plateforme {

// Bits accumulate, so the left button with Control held gives MK_LBUTTON | MK_CONTROL. Alt and the
// extra mouse buttons add nothing.
uintptr_t EtatTouchesSourisQt(int ABoutonsQt, int AModificateursQt) {
    const auto ABoutons = Qt::MouseButtons::fromInt(ABoutonsQt);
    const auto AModificateurs = Qt::KeyboardModifiers::fromInt(AModificateursQt);
    uintptr_t w = 0;
    if (ABoutons & Qt::LeftButton) w |= MK_LBUTTON;
    if (ABoutons & Qt::RightButton) w |= MK_RBUTTON;
    if (ABoutons & Qt::MiddleButton) w |= MK_MBUTTON;
    if (AModificateurs & Qt::ShiftModifier) w |= MK_SHIFT;
    if (AModificateurs & Qt::ControlModifier) w |= MK_CONTROL;
    return w;
}

uint16_t ToucheVirtuelleQt(int AToucheQt, int AModificateursQt) {
    const auto AModificateurs = Qt::KeyboardModifiers::fromInt(AModificateursQt);
    // Shift is not consulted: Key_C gives 'A' + 2, 'C', for both cases of the letter.
    if (AToucheQt >= Qt::Key_A && AToucheQt <= Qt::Key_Z)
        return static_cast<uint16_t>('A' + (AToucheQt - Qt::Key_A));
    if (AToucheQt >= Qt::Key_0 && AToucheQt <= Qt::Key_9) {
        // Qt uses the same key code for both sets of digits; only the modifier separates keypad 7
        // (0x67) from top-row 7 (0x37).
        if (AModificateurs & Qt::KeypadModifier)
            return static_cast<uint16_t>(0x60 + (AToucheQt - Qt::Key_0));
        return static_cast<uint16_t>('0' + (AToucheQt - Qt::Key_0));
    }
    // Relies on both ranges being contiguous: F5 gives VK_F1 + 4.
    if (AToucheQt >= Qt::Key_F1 && AToucheQt <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (AToucheQt - Qt::Key_F1));
    switch (AToucheQt) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; without this case it would yield 0.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return 0x2C;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Menu:
        return 0x5D;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_Plus:
        // The keypad's own key (VK_ADD), which lists take for a creation.
        return AModificateurs & Qt::KeypadModifier ? 0x6B : 0xBB;
    case Qt::Key_Comma:
        return 0xBC;
    case Qt::Key_Minus:
        return 0xBD;
    case Qt::Key_Period:
        return 0xBE;
    // Zero means the key has no equivalent here, as for Key_Slash.
    default:
        return 0;
    }
}

} // namespace plateforme
