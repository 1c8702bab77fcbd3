#pragma once
// The maker's internal-use menu: shown only on machines marked by the maker's staff, it holds
// given actions and the actions that switch the application's deployment environment.
//
// The mark is the machine setting <machine root>/parametres/ConfigMenuKorva (readable by its
// owner only): the hexadecimal of bytes obfuscated in memory's way which, made clear, are
// longer than two bytes and start with KMarqueurMenuKorva. Without it the menu stays hidden
// (when the product option VerifRegistreMenuKorva asks for the check, as by default).

#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Menus.h"

#include <cstdint>
#include <vector>

inline constexpr uint8_t KMarqueurMenuKorva[2] = {0x4B, 0x9E};

// A menu item that owns its action: frees it when destroyed.
class TMenuItemKorva : public TMenuItem {
    KT_CLASSE(TMenuItemKorva, TMenuItem)
public:
    explicit TMenuItemKorva(TComponent* AOwner);
    ~TMenuItemKorva() override;
};

class TActionMenuKorva : public TAction {
    KT_CLASSE(TActionMenuKorva, TAction)
public:
    TActionMenuKorva(TComponent* AOwner, const String& ACaption);
};

// Checked while the application runs in its environment; choosing it switches to it.
class TActionMenuKorvaEnvironnement : public TActionMenuKorva {
    KT_CLASSE(TActionMenuKorvaEnvironnement, TActionMenuKorva)
public:
    TActionMenuKorvaEnvironnement(TComponent* AOwner, TypeEnvironnementDeploiement AEnvironnement,
                                  IInformationApplication* AInformationApplication);

private:
    uint8_t FEnvironnement;
    Ref<IInformationApplication> FInformationApplication;
};

class TMenuKorva {
public:
    // Held for the process once computed.
    static bool EstVisible();
    static void AjouterSeparateur(TMenuItem* AMenuKorva);
    static void AjouterMenuAction(TMenuItem* AMenuKorva, TBasicAction* AAction);
    // Fills the menu's top when it may show; gives EstVisible.
    static bool Configurer(TMenuItem* AMenuKorva, IInformationApplication* AInformationApplication,
                           const std::vector<TBasicAction*>& AActions);

    // The setting's text marking a machine, for the staff's tool.
    static String TexteMarquage(const TBytes& ASuite);
    // Whether a setting's text marks the machine.
    static bool EstMarquage(const String& ATexte);
    // Forgets the held answer: the next EstVisible looks again.
    static void OublierVisibilite();
};
