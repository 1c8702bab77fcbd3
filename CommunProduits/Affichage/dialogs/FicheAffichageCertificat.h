#pragma once
// The certificate sheet: subject, issuer, serial number, validity, SHA-1 thumbprint and
// whether a private key is held, each in a read-only field the user may copy from; and the
// texts the certificate dialogs share (names, dates, expiry).

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class ICertificat;
class TKtButton;
class TKtEdit;
class TKtLabel;
class TKtSkinPanel;

// What the sheet shows of a certificate, in the user's formats.
struct TypeDescriptionCertificat {
    String Sujet;
    String Emetteur;
    // Upper-case hexadecimal pairs, most significant first, separated by spaces.
    String NumeroSerie;
    String DebutValidite;
    String FinValidite;
    String EmpreinteSha1;
    bool ClePrivee = false;
};

namespace FicheAffichageCertificat {

TypeDescriptionCertificat Decrire(const Ref<ICertificat>& ACertificat);
// The date and time of a system time (milliseconds since 1601, UTC), local, short date.
String DateHeure(int64_t AHeureSysteme);
String DateCourte(int64_t AHeureSysteme);
// The octets as upper-case hexadecimal pairs separated by spaces.
String Hexadecimal(const uint8_t* AOctets, size_t ATaille);
// The certificate's end of validity is past at AHeureSysteme.
bool Expire(const Ref<ICertificat>& ACertificat, int64_t AHeureSysteme);

// The sheet, modal, over the form of AParent (or the main form).
void Afficher(const Ref<ICertificat>& ACertificat, HWND AParent);

} // namespace FicheAffichageCertificat

class TFicheAffichageCertificat : public TKtSkinForm {
    KT_CLASSE(TFicheAffichageCertificat, TKtSkinForm)
public:
    explicit TFicheAffichageCertificat(TComponent* AOwner);

    // --- published, as the form lays them out ---
    TKtSkinPanel* PanelChamps = nullptr;
    TKtLabel* LabelSujet = nullptr;
    TKtEdit* EditSujet = nullptr;
    TKtLabel* LabelEmetteur = nullptr;
    TKtEdit* EditEmetteur = nullptr;
    TKtLabel* LabelNumeroSerie = nullptr;
    TKtEdit* EditNumeroSerie = nullptr;
    TKtLabel* LabelDebutValidite = nullptr;
    TKtEdit* EditDebutValidite = nullptr;
    TKtLabel* LabelFinValidite = nullptr;
    TKtEdit* EditFinValidite = nullptr;
    TKtLabel* LabelEmpreinte = nullptr;
    TKtEdit* EditEmpreinte = nullptr;
    TKtLabel* LabelClePrivee = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BtnFermer = nullptr;

    void FormCreate(TObject* Sender);

    void Montrer(const Ref<ICertificat>& ACertificat);
};
