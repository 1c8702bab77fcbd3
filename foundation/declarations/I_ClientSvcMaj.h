#pragma once
// What the update client tells its subscribers. The interface is invocable: a subscriber may
// sit in another program, and the console subscribes to an administered server's copy of
// these notifications over its channel.

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_ParamClientSvcMaj.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "foundation/values/Version.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <span>

// How long before a planned update its warning comes: two hours for the long delay, five
// minutes for the short one.
enum TypeNatureDelaiAvantMaj : uint8_t { ndmDelaiLong, ndmDelaiCourt };
KT_INFOS_ENUMERATION(TypeNatureDelaiAvantMaj, ndmDelaiLong, ndmDelaiCourt)

class IAbonneClientSvcMaj : public virtual IInterface {
    KT_INTERFACE(IAbonneClientSvcMaj, "{CC45B503-9B47-4A66-A91B-C60F3A3BB02F}")
public:
    // The program is asked to stop so that it can be updated.
    virtual void SurArretPourMaj() = 0;
    virtual void SurMajProgrammee(TypeProduitKorvaTessaline AProduit,
                                  TypeGenreApplicationKorva AGenreApp, TypeVersion AVersion,
                                  int32_t ANbSecondesAvantMaj,
                                  TypeNatureDelaiAvantMaj ANatureDelai) = 0;
    virtual void SurMajAnnulee() = 0;
};
KT_INFOS_INTERFACE(IAbonneClientSvcMaj, IInterface, KT_METHODE(SurArretPourMaj),
                   KT_METHODE(SurMajProgrammee, AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj,
                              ANatureDelai),
                   KT_METHODE(SurMajAnnulee))

// The program's one connection to the update service, one operation per call of the service;
// the update clients above it decide what is looked for, downloaded and installed.
class IClientBasNiveauSvcMaj : public virtual IInterface {
    KT_INTERFACE(IClientBasNiveauSvcMaj, "{04ACE108-3DF2-4D02-9BFC-D3BAC006B3F0}")
public:
    virtual Ref<IInformationApplication> GetInformationApplication() = 0;
    virtual TypeParamClientSvcMaj GetParam() = 0;
    virtual void SetParam(const TypeParamClientSvcMaj& AParam) = 0;
    virtual bool EstPretAServir() = 0;
    virtual bool EstLanceAvecMaj() = 0;
    virtual TypeVersion GetDerniereVersion() = 0;
    virtual void SetDerniereVersion(const TypeVersion& AVersion) = 0;
    virtual bool GetMajProgrammeeAutorisee() = 0;
    virtual void SetMajProgrammeeAutorisee(bool AValeur) = 0;
    virtual bool ArretPourMajEnCours() = 0;
    virtual TypeVersion ChercherDerniereVersion(bool AForcerInterrogation) = 0;
    virtual bool VersionDisponible(const TypeVersion& AVersion) = 0;
    virtual void TelechargerVersion(const TypeVersion& AVersion) = 0;
    virtual int32_t NombreAutresClientsDeMemeExecutable() = 0;
    virtual void InstallerVersion(const TypeVersion& AVersion) = 0;
    virtual bool ServiceTelechargementAccessible() = 0;
    virtual bool DroitDEcrireDans(const String& ACheminUnc) = 0;
    virtual String GetJournal(std::span<const String> ACategories, int32_t AIndiceJournal) = 0;
    virtual bool InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle) = 0;
    // The path of the installed version's executable, empty when none.
    virtual String LaVersionEstInstallee(const TypeVersion& AVersion) = 0;
    virtual String InstallerVersionMajeure(const TypeVersion& AVersion) = 0;
    virtual bool ArretPossiblePourMaj(String& ARaisonRefus) = 0;
    virtual void Demarrer() = 0;
    virtual void Arreter() = 0;
    virtual void AttendrePretAServir() = 0;
    virtual bool MajProgrammee(TypeProduitKorvaTessaline& AProduit,
                               TypeGenreApplicationKorva& AGenreApp, TypeVersion& AVersion,
                               int32_t& ANbSecondesAvantMaj,
                               TypeNatureDelaiAvantMaj& ANatureDelai) = 0;
    virtual void Abonner(IAbonneClientSvcMaj* AAbonne) = 0;
    virtual void Desabonner(IAbonneClientSvcMaj* AAbonne) = 0;
};
