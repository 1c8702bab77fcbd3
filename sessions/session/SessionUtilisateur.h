#pragma once
// The record of one party working with an administered server. Only its sessions manager
// creates, closes, freezes and thaws it; everyone else goes through ISessionUtilisateur.

#include "application/tracing/TraceurSessionsUtilisateurs.h"
#include "sessions/session/I_SessionUtilisateur.h"

#include <memory>
#include <vector>

class IRemplisseurSessionUtilisateur;
class IDroitAbonneChargementBase;
class TDictExtensionsParcourable;

using TypeTabRemplisseursSession = std::vector<Ref<IRemplisseurSessionUtilisateur>>;

class TSessionUtilisateur : public TObjetInterfacable,
                            public virtual ISessionUtilisateur,
                            public virtual IInfosUtilisateurSession {
    KT_CLASSE(TSessionUtilisateur, TObjetInterfacable)
public:
    // ATokenReconnexion null: a new one is drawn. AQui: owned by the session from here on.
    TSessionUtilisateur(TypeGenreSession AGenre, const TGUID& AIdSession,
                        const TGUID& ATokenReconnexion, std::vector<Ref<IInterface>> ADroits,
                        const TGUID& AIdInterlocuteur, TQui* AQui, const TypeProfilSession& AProfil,
                        TypeTabRemplisseursSession ARemplisseurs, int32_t AParametreInstanciation,
                        TypeOptionsSession AOptions);
    ~TSessionUtilisateur() override;

    // The process-wide tracer shared by every session; null traces nothing.
    static void SetTraceur(ITraceurSessionsUtilisateurs* ATraceur);
    static Ref<ITraceurSessionsUtilisateurs> GetTraceur();

    // ISessionUtilisateur
    void Nettoyer() override;
    void Invalider() override;
    void Revalider(const TGUID& ANouveauToken, const TGUID& ANouvelInterlocuteur,
                   const TypeProfilSession& ANouveauProfil) override;
    void PoursuivreRemplissage() override;
    TypeGenreSession GetGenreSession() override;
    TGUID GetIdSession() override;
    TGUID GetIdInterlocuteur() override;
    void SetIdInterlocuteur(const TGUID& AIdInterlocuteur) override;
    TDateTime GetHeureCreation() override;
    bool EstGeleeAvant(int64_t ATick) override;
    int32_t GetParametreInstanciation() override;
    bool EstValide() override;
    void Suspendre() override;
    TQui* GetQui() override;
    TypeOptionsSession GetOptions() override;
    void AjouterOption(uint8_t AOption) override;
    void EnregistrerExtension(const TGUID& AIID, IInterface* AExtension) override;
    void EnregistrerExtensionVolatile(const TGUID& AIID, IInterface* AExtension) override;
    void RetirerExtensionVolatile(const TGUID& AIID) override;
    TDictExtensionsParcourable* GetExtensions() override;
    TDictExtensionsParcourable* GetExtensionsVolatiles() override;
    void ViderExtensionsVolatiles() override;
    bool GetInformationsSession(TGUID& AIID, void*& AExtension) override;
    TypeProfilSession GetProfil() override;
    std::vector<Ref<IInterface>> GetDroits() override;
    TGUID GetJetonReconnexion() override;
    Ref<ISessionUtilisateur> DepilerSession() override;
    void EmpilerSession(ISessionUtilisateur* ASession) override;
    int32_t GetNombreSessionsEmpilees() override;
    int64_t ActualiserHeureCreation() override;
    bool ConnaitExtension(const TGUID& AIID) override;
    bool TryGetExtension(const TGUID& AIID, void*& AExtension) override;
    using ISessionUtilisateur::TryGetExtension;

    // IInfosUtilisateurSession: the identity's, for the tracer.
    uint8_t GetGenre() override;
    int32_t GetIdent() override;
    String GetDescription() override;

    TypeEtatSession GetEtat() const { return FEtat; }
    int64_t GetTickGel() const { return FTickGel; }

private:
    void VerifierValidite();
    void Remplir(const TypeTabRemplisseursSession& ARemplisseurs);

    TypeGenreSession FGenre;
    TGUID FIdSession;
    std::vector<Ref<IInterface>> FDroits;
    TGUID FIdInterlocuteur;
    int64_t FHeureCreation = 0;
    int64_t FTickGel = 0;
    TypeEtatSession FEtat = ES_Valide;
    int32_t FParametreInstanciation;
    TGUID FTokenReconnexion;
    std::unique_ptr<TDictExtensionsParcourable> FExtensions;
    std::unique_ptr<TDictExtensionsParcourable> FExtensionsVolatiles;
    std::vector<Ref<IDroitAbonneChargementBase>> FAbonnesChargementBase;
    TQui* FQui; // owned
    TypeOptionsSession FOptions;
    TypeProfilSession FProfil;
    TypeTabRemplisseursSession FRemplisseurs;
    TypeTabRemplisseursSession FRemplisseursEnAttente;
    std::vector<Ref<ISessionUtilisateur>> FPileSessions;
};
