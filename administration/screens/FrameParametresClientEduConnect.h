#pragma once
// The EduConnect delegation window: nothing to type; it explains the service, asks the server
// to declare its service address to EduConnect and shows, from the server's answer (a
// notification), whether the declaration is effective or impossible. It writes nothing.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FrameASParametresDelegation.h"
#include "administration/delegations/Type_ParametresDelegations.h"
class IFournisseurInformationsEduConnect;
class IInformationApplication;
class IMonsieurFiche;
class INotifASIntegrationEduConnect;
class TKtButton;
class TKtGroupBox;
class TKtLabel;
class TKtSkinPanel;
template <class T>
class IInvocateurMultiple;

class TFrameParametresClientEduConnect : public TKtSkinForm,
                                         public virtual IFrameASParametresDelegation {
    KT_CLASSE(TFrameParametresClientEduConnect, TKtSkinForm)
public:
    using TInvocateur = IInvocateurMultiple<INotifASIntegrationEduConnect>;

    // Owned by the reference form. AInvocateur: the administered server's invoker of the
    // declaration's answer; AInformation (may be null) gives the product name.
    TFrameParametresClientEduConnect(TInvocateur* AInvocateur, IMonsieurFiche* AMonsieurFiche,
                                     IInformationApplication* AInformation,
                                     IFournisseurInformationsEduConnect* AFournisseur);
    // Leaves the invoker when still subscribed.
    ~TFrameParametresClientEduConnect() override;

    // --- IFrameASParametresDelegation: nothing to write, no certificate to let go ---
    bool CertificatAbandonne() override;
    void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                     const String& AUrlPublique) override;
    bool Executer() override;

    // The server's answer, passed on by the subscriber as it comes.
    void SurResulatDeclarationUrl(bool AUrlDeclaree, bool AEstPilote);
    // Subscribes anew (a second click replaces the subscriber) and asks the declaration.
    void Declarer();

    const TypeParametresEduconnect& Parametres() const { return FParametres; }
    bool Abonne() const { return static_cast<bool>(FAbonne); }

    TKtLabel* lblDescription = nullptr;
    TKtGroupBox* grpDeclaration = nullptr;
    TKtLabel* lblDeclarationInconnue = nullptr;
    TKtLabel* lblDeclarationOk = nullptr;
    TKtLabel* lblDeclarationNonPilote = nullptr;
    TKtSkinPanel* pnlBoutonDeclaration = nullptr;
    TKtButton* btnDeclaration = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BtnOk = nullptr;

protected:
    void DoCreate() override;

private:
    void AfficherEtat();
    void Desabonner();

    Ref<TInvocateur> FInvocateur;
    Ref<INotifASIntegrationEduConnect> FAbonne;
    Ref<IMonsieurFiche> FMonsieurFiche;
    Ref<IInformationApplication> FInformation;
    Ref<IFournisseurInformationsEduConnect> FFournisseur;
    TypeParametresEduconnect FParametres;
};
