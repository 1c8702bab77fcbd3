/*
 * Declares the interface through which a caller reads update settings and state, changes them,
 * looks for a version, downloads it and installs it. Versions travel as TypeVersion values, and
 * several methods answer through reference parameters as well as their return value. The
 * registration at the end repeats the methods in declaration order; as calls go by position, both
 * lists must change together.
 */
#pragma once
// The automatic update of an administered server, invoked by position: the console shows
// and changes the server's update settings and acts on its update client through it.

#include "foundation/declarations/I_ClientSvcMaj.h"
#include "foundation/declarations/Type_ParamClientSvcMaj.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <span>

class IServiceASConfigMaj : public virtual IInterface {
    KT_INTERFACE(IServiceASConfigMaj, "{142AC0E3-9632-46A9-A82F-A212121C106A}")
public:
    // Answers with three values at once through its references: the settings, the connection state
    // and the best version.
    virtual void GetInformations(TypeParamClientSvcMaj& AParam, bool& AConnecte,
                                 TypeVersion& AMeilleureVersion) = 0;
    virtual void SetParam(const TypeParamClientSvcMaj& AParam) = 0;
    virtual void SetMeilleureVersion(const TypeVersion& AVersion) = 0;
    // The version found comes back in AVersion; there is no separate success result.
    virtual void ChercherDerniereVersionEx(bool AForcerInterrogation, TypeVersion& AVersion) = 0;
    virtual bool VersionDisponible(const TypeVersion& AVersion) = 0;
    virtual void TelechargerVersion(const TypeVersion& AVersion) = 0;
    virtual int32_t NombreAutresClientsDeMemeExecutable() = 0;
    virtual void InstallerVersion(const TypeVersion& AVersion) = 0;
    virtual bool ServiceTelechargementAccessible() = 0;
    virtual bool DroitDEcrireDans(String ACheminUnc) = 0;
    // The span only views the caller's strings, so that array must stay alive for the whole call.
    virtual String GetJournal(std::span<const String> ACategories, int32_t AIndiceJournal) = 0;
    // The return value gives the decision and ARaisonRefus carries the text that explains a
    // refusal.
    virtual bool ArretPossiblePourDemandeMaj(String& ARaisonRefus) = 0;
    // The console never calls it.
    virtual void Demarrer() = 0;
    virtual void AttendreConnexionServiceMaj() = 0;
    // The return value says whether an update is scheduled; the references describe it, with the
    // delay before it counted in seconds and qualified by ANatureDelai.
    virtual bool MajProgrammee(TypeProduitKorvaTessaline& AProduit,
                               TypeGenreApplicationKorva& AGenreApp, TypeVersion& AVersion,
                               int32_t& ANbSecondesAvantMaj,
                               TypeNatureDelaiAvantMaj& ANatureDelai) = 0;
};
KT_INFOS_INTERFACE(
    IServiceASConfigMaj, IInterface,
    KT_METHODE(GetInformations, AParam, AConnecte, AMeilleureVersion), KT_METHODE(SetParam, AParam),
    KT_METHODE(SetMeilleureVersion, AVersion),
    KT_METHODE(ChercherDerniereVersionEx, AForcerInterrogation, AVersion),
    KT_METHODE(VersionDisponible, AVersion), KT_METHODE(TelechargerVersion, AVersion),
    KT_METHODE(NombreAutresClientsDeMemeExecutable), KT_METHODE(InstallerVersion, AVersion),
    KT_METHODE(ServiceTelechargementAccessible), KT_METHODE(DroitDEcrireDans, ACheminUnc),
    KT_METHODE(GetJournal, ACategories, AIndiceJournal),
    KT_METHODE(ArretPossiblePourDemandeMaj, ARaisonRefus), KT_METHODE(Demarrer),
    KT_METHODE(AttendreConnexionServiceMaj),
    KT_METHODE(MajProgrammee, AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj, ANatureDelai))
