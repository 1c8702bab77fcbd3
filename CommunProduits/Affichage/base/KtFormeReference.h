#pragma once
// The form above which a new window opens: the topmost modal form of the application over the
// main form, else the main form; without a main window, the active modal form, else none.

class TCustomForm;

// AExclure (may be null) is never the answer, unless it is the main form given as the last
// resort.
TCustomForm* TrouverFormeReference(TCustomForm* AExclure);
