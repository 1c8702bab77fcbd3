#pragma once
// The form above which a new window opens.

class TCustomForm;

// The highest visible modal form other than AExclure (IKtForm's EstModale for the toolkit's
// forms, fsModal for the others), else the main form; without a main form window, the
// active form when modal, else the visible main form, else null.
TCustomForm* TrouverFormeReference(TCustomForm* AExclure);
