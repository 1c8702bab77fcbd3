#pragma once
// Whether a form is minimised as its window is now: the user or the window manager may have
// minimised it from its title bar or the task bar, which the form's WindowState does not
// follow (it holds what the program asked).

class TCustomForm;

// As its window is now; as its WindowState says while it has no window yet. False for null.
bool FormeMinimisee(const TCustomForm* AForme);
// The same for the application's main form; false without application or main form.
bool FormePrincipaleMinimisee();
