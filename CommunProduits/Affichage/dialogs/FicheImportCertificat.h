#pragma once
// The import of a certificate file into a store: a PEM file (a certificate, and its private
// key when it holds one), a PKCS#12 file opened with the password typed in a password edit,
// or a DER certificate. The password is wiped once tried and never kept; a file that does
// not import is told in a message and leaves the store as it was.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class ICertificat;
class IMagasinCertificats;
class TKtButton;
class TKtEdit;
class TKtEditPassword;
class TKtLabel;
class TKtSkinPanel;

extern const TChaineRessource RS_ImportFichierRefuse_SD;     // "Le fichier \"%s\" n'est pas ..."
extern const TChaineRessource RS_ImportFichierInvalide_S;    // "Le fichier \"%s\" ne contient ..."
extern const TChaineRessource RS_ImportMotDePasse_S;         // "Le mot de passe ne permet ..."
extern const TChaineRessource RS_ImportSansClePrivee_S;      // "... sans sa clé privée."
extern const TChaineRessource RS_ImportClePriveeIllisible_S; // "La clé privée du fichier ..."
extern const TChaineRessource RS_ImportAucunFichier;         // "Veuillez choisir le fichier ..."
extern const TChaineRessource RS_ImportReussi_S;             // "Le certificat \"%s\" a été ..."

namespace FicheImportCertificat {

// The certificate of the file added to the store (its private key unreadable by others);
// raises an Exception with the reason otherwise, the store untouched.
Ref<ICertificat> Importer(const String& AChemin, const String& AMotDePasse,
                          const Ref<IMagasinCertificats>& AMagasin);

// The dialog, modal, over the form of AParent (or the main form), titled ATitre.
void Executer(HWND AParent, const String& ATitre, const Ref<IMagasinCertificats>& AMagasin);

} // namespace FicheImportCertificat

class TFicheImportCertificat : public TKtSkinForm {
    KT_CLASSE(TFicheImportCertificat, TKtSkinForm)
public:
    explicit TFicheImportCertificat(TComponent* AOwner);
    ~TFicheImportCertificat() override;

    // --- published, as the form lays them out ---
    TKtLabel* LabelExplication = nullptr;
    TKtSkinPanel* PanelFichier = nullptr;
    TKtLabel* LabelFichier = nullptr;
    TKtEdit* EditFichier = nullptr;
    TKtButton* BtnParcourir = nullptr;
    TKtSkinPanel* PanelMotDePasse = nullptr;
    TKtLabel* LabelMotDePasse = nullptr;
    TKtEditPassword* EditMotDePasse = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BtnImporter = nullptr;
    TKtButton* BtnAnnuler = nullptr;

    void FormCreate(TObject* Sender);
    void BtnParcourirClick(TObject* Sender);
    void BtnImporterClick(TObject* Sender);

    void Preparer(const String& ATitre, const Ref<IMagasinCertificats>& AMagasin);
    // The certificate imported, once the dialog closed with it.
    const Ref<ICertificat>& Importe() const { return FImporte; }

private:
    Ref<IMagasinCertificats> FMagasin;
    Ref<ICertificat> FImporte;
};
