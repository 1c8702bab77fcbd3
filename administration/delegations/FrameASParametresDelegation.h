#pragma once
// What the delegation tab of a server asks of the window that edits one delegation: the tab
// makes it through the protocol's window factory, fills it, shows it modally and, once the
// user validated, asks whether the window let go of the tab's certificate.
//
//   std::unique_ptr<TKtSkinForm> f = fabrique->CreerFrameParametres(fournisseur);
//   Ref<IFrameASParametresDelegation> fenetre;
//   if (Supports(f.get(), fenetre)) {
//       fenetre->Initialiser(titre, certificat, urlPublique);
//       if (fenetre->Executer() && fenetre->CertificatAbandonne()) ...  // clear the certificate
//   }

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <cstdint>

class ICertificat;

// The places of a window that may have a help sheet.
enum TypeContexteAide : uint8_t {
    CA_LoginDirect,
    CA_UrlServeurIdp,
    CA_UrlPublique,
    CA_TelechargerMetadata,
};
constexpr int32_t KNombreContextesAide = 4;

// A help-sheet name per place; an empty name: the place has no help.
using TypeTableauContexteAide = std::array<String, KNombreContextesAide>;

class IFrameASParametresDelegation : public virtual IInterface {
    KT_INTERFACE(IFrameASParametresDelegation, "{B5F7F217-927A-4BC7-967F-4C75D9318598}")
public:
    // True when the window holds no certificate any more: none was given to Initialiser, or
    // the user let it go at closing.
    virtual bool CertificatAbandonne() = 0;
    // The caption, the certificate (may be null) and the server's public address; reads the
    // delegation's name and settings from its information provider and shows them.
    virtual void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                             const String& AUrlPublique) = 0;
    // Shows the window modally; validated (mrOk), writes the name and the settings to the
    // provider and answers true; otherwise writes nothing and answers false.
    virtual bool Executer() = 0;
};
