#pragma once
// Files dropped on a window from outside the program: a window that accepts them receives
// WM_DROPFILES with a drop handle in wParam, read with DragQueryFile and DragQueryPoint and
// released with DragFinish, as the system's. Qt's drop events of local files (URLs of the
// file scheme) on the window's peer are turned into that message.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <vector>

constexpr uint32_t WM_DROPFILES = 0x0233;

struct HDROP__;
using HDROP = HDROP__*;

// The window's peer accepts dropped files, or stops. False for a handle that is not a
// windowed control's. The acceptance goes with the peer.
bool DragAcceptFiles(HWND AFenetre, bool AAccepter);
// AIndex 0xFFFFFFFF: the number of files. Otherwise the length of that file's path, in
// UTF-16 units without the terminating zero, copying at most ATaille - 1 units and a zero
// into ABuffer when it is given; 0 for an index out of range or a handle that is not live.
uint32_t DragQueryFile(HDROP ADepose, uint32_t AIndex, Char* ABuffer, uint32_t ATaille);
// The drop point in the window's client coordinates; true when it is inside the client area.
bool DragQueryPoint(HDROP ADepose, TPoint& APoint);
// Releases the handle; a handle that is not live is ignored.
void DragFinish(HDROP ADepose);

namespace plateforme {

// The path of the file at AIndex (empty out of range).
String FichierDepose(HDROP ADepose, uint32_t AIndex);
// Drops the files on the window as Qt's drop would: WM_DROPFILES is sent with a new handle,
// released after the window's answer when its procedure did not. APoint is in client
// coordinates. False for a handle that is not a window's.
bool DeposerFichiers(HWND AFenetre, const std::vector<String>& AChemins, const TPoint& APoint,
                     bool ADansClient = true);
// Whether the window accepts dropped files now.
bool AccepteFichiers(HWND AFenetre);

} // namespace plateforme
