#pragma once
// The class library's message box. A box is answered by the responder that a caller installs
// (the tests); with none, it is shown as a real box with French buttons when boxes can be
// seen (BoitesVisibles); otherwise no box can be shown and the answer is mrNone, which no
// caller takes for a yes.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"

#include <cstdint>
#include <functional>

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
KT_INFOS_ENUMERATION(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)

enum TMsgDlgBtn : uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
KT_INFOS_ENUMERATION(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll,
                     mbNoToAll, mbYesToAll, mbHelp, mbClose)
using TMsgDlgButtons = Ensemble<TMsgDlgBtn>;

// Modal results.
constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;
constexpr int32_t mrAbort = 3;
constexpr int32_t mrRetry = 4;
constexpr int32_t mrIgnore = 5;
constexpr int32_t mrYes = 6;
constexpr int32_t mrNo = 7;
constexpr int32_t mrClose = 8;
constexpr int32_t mrHelp = 9;
constexpr int32_t mrAll = 12;
constexpr int32_t mrNoToAll = 13;
constexpr int32_t mrYesToAll = 14;

// The modal result of the button the user chose.
int32_t MessageDlg(const String& ATitre, const String& AMessage, TMsgDlgType AType,
                   TMsgDlgButtons ABoutons, int32_t AAideContexte = 0);

namespace plateforme {

struct TDemandeDialogue {
    String Titre;
    String Message;
    TMsgDlgType Type;
    TMsgDlgButtons Boutons;
};

using TRepondeurDialogues = std::function<int32_t(const TDemandeDialogue&)>;

// Installs the responder of every later box (an empty one removes it); the former one is
// given back.
TRepondeurDialogues InstallerRepondeurDialogues(TRepondeurDialogues ARepondeur);
// Whether a box can be shown at all: a responder is installed, or boxes can be seen.
bool RepondeurDialoguesInstalle();

// Whether real boxes are shown when no responder answers: by default on the main thread of
// a widget application on a platform a person sees (not "offscreen", where nobody could
// answer); a test may force it on (true) or off (false) to drive a real box.
bool BoitesVisibles();
void ForcerBoitesVisibles(bool AVisibles);
// Back to the default.
void RetablirBoitesVisibles();
// The text of a box's button, its modal result, and the box's caption for a type when its
// title is empty.
String LibelleBouton(TMsgDlgBtn ABouton);
int32_t ResultatBouton(TMsgDlgBtn ABouton);
String TitreTypeDialogue(TMsgDlgType AType);

} // namespace plateforme
