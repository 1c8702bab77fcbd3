#pragma once
// The automatic-update screen of an administered server: the update-settings frame made to
// work on the server instead of the local machine. The frame is its own low-level update
// client: the operations the server answers go to its update service, the others are
// answered here, and it re-reads the server's settings at every refresh pass.

#include "administration/maj/FrameConfigMaj.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/I_ClientSvcMaj.h"

class IServiceASConfigMaj;
class TGestionServeurAdministre;

class TFrameConfigMajAS : public TFrameConfigMaj,
                          public virtual IActualisable,
                          public virtual IClientBasNiveauSvcMaj {
    KT_CLASSE(TFrameConfigMajAS, TFrameConfigMaj)
public:
    // Raises when the server offers no update service: the frame is then not made.
    TFrameConfigMajAS(TComponent* AOwner, TGestionServeurAdministre* AEntite);
    ~TFrameConfigMajAS() override;

    // A component's interfaces: no reference counting.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- IActualisable: the server's settings, connection and best version read again
    void Actualiser() override;

    // --- IClientBasNiveauSvcMaj, in the interface's order
    Ref<IInformationApplication> GetInformationApplication() override;
    TypeParamClientSvcMaj GetParam() override { return FParam; }
    void SetParam(const TypeParamClientSvcMaj& AParam) override;
    bool EstPretAServir() override { return FConnecte; }
    bool EstLanceAvecMaj() override { return false; }
    TypeVersion GetDerniereVersion() override { return FMeilleureVersion; }
    void SetDerniereVersion(const TypeVersion& AVersion) override;
    bool GetMajProgrammeeAutorisee() override { return false; }
    void SetMajProgrammeeAutorisee(bool) override {}
    bool ArretPourMajEnCours() override { return false; }
    TypeVersion ChercherDerniereVersion(bool AForcerInterrogation) override;
    bool VersionDisponible(const TypeVersion& AVersion) override;
    void TelechargerVersion(const TypeVersion& AVersion) override;
    int32_t NombreAutresClientsDeMemeExecutable() override;
    void InstallerVersion(const TypeVersion& AVersion) override;
    bool ServiceTelechargementAccessible() override;
    bool DroitDEcrireDans(const String& ACheminUnc) override;
    String GetJournal(std::span<const String> ACategories, int32_t AIndiceJournal) override;
    bool InstallerVersionAEchoue(const TypeVersion&, int32_t) override { return false; }
    String LaVersionEstInstallee(const TypeVersion&) override { return String(); }
    String InstallerVersionMajeure(const TypeVersion&) override { return String(); }
    bool ArretPossiblePourMaj(String& ARaisonRefus) override;
    void Demarrer() override {}
    void Arreter() override {}
    void AttendrePretAServir() override;
    bool MajProgrammee(TypeProduitKorvaTessaline& AProduit, TypeGenreApplicationKorva& AGenreApp,
                       TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                       TypeNatureDelaiAvantMaj& ANatureDelai) override;
    void Abonner(IAbonneClientSvcMaj*) override {}
    void Desabonner(IAbonneClientSvcMaj*) override {}

    TGestionServeurAdministre* Entite() const { return FEntite; }
    bool Connecte() const { return FConnecte; }

protected:
    void InitialiserFrame() override;

private:
    // The kept proxy; raises while there is none.
    IServiceASConfigMaj* Service();

    TGestionServeurAdministre* FEntite;
    Ref<IServiceASConfigMaj> FService;
    TypeParamClientSvcMaj FParam;
    bool FConnecte = false;
    TypeVersion FMeilleureVersion;
    bool FAbonne = false;
};

// "MISEAJOUR": the automatic update.
class TInstanciateurConfigMajAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurConfigMajAS, TInstanciateurFrameAS)
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;

    // A TFrameConfigMajAS for the entity; raises when the server lacks the service.
    TControl* CreerFrame(TComponent* AOwner) override;
};
