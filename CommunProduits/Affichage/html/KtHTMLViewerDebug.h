#pragma once
// The HTML viewer's developer commands (the menu items shown with the libraries' debug
// option, and the same commands offered to the control inspector): the ancestors' frames, the
// source and text windows, the tree debugger, the saved copy and the plain-text export. Their
// bodies are members of the viewer, defined in this unit; here, what they share.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <functional>

// The bounds the source window and the tree debugger window last had, one for the whole
// program (empty at first); main thread only.
TRect& RectangleFenetresDebug();

// What "SaveToFile" hands the saved file to (the desktop's opener by default, given the path
// as its one argument, never through a shell); a test sets a recording one. Gives the former;
// an empty function restores the desktop's.
using TOuvreurFichierDebug = std::function<bool(const String& AChemin)>;
TOuvreurFichierDebug DefinirOuvreurFichierDebug(TOuvreurFichierDebug AOuvreur);

// "Html <application> - <moment>.html", the application's name made safe as a file name.
String NomFichierSauvegardeHtml(const String& AApplication, const String& AMoment);
