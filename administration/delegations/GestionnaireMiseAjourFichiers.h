#pragma once
// What the delegation settings ask of a manager that downloads and keeps local copies of
// published files (an identity provider's metadata). The console has no such manager: these
// are only the interfaces a program that has one gives to the settings.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class INotifMiseAJourFichier : public virtual IInterface {
    KT_INTERFACE(INotifMiseAJourFichier, "{8E642E84-F32A-4B35-A9CA-20B996D4CAE1}")
public:
    // After a download; answers whether the identifier was the subscriber's.
    virtual bool SurReponse(const TGUID& AIdFichier, bool AModifie) = 0;
    // After a failed download; the same answer.
    virtual bool SurErreur(const TGUID& AIdFichier) = 0;
};

class IGestionnaireMiseAjourFichiers : public virtual IInterface {
    KT_INTERFACE(IGestionnaireMiseAjourFichiers, "{7D3E9A42-1B6C-4E85-A0F2-C94B27D83E61}")
public:
    virtual void DeclarerFichier(const TGUID& AId, const String& ANomFichier,
                                 const String& AEmplacement, int32_t AOption1, int32_t AOption2,
                                 bool AOption3, bool AOption4) = 0;
    virtual void AffecterUrl(const TGUID& AId, const String& AUrl) = 0;
    // An empty list withdraws the identifier's URLs.
    virtual void AffecterUrls(const TGUID& AId, const std::vector<String>& AUrls) = 0;
    virtual void MettreAJourMaintenant(const TGUID& AId) = 0;
    // Empty when there is no local copy.
    virtual String NomFichierLocal(const TGUID& AId) = 0;
    virtual void Retirer(const TGUID& AId) = 0;
    virtual void Abonner(INotifMiseAJourFichier* AAbonne) = 0;
    virtual void Desabonner(INotifMiseAJourFichier* AAbonne) = 0;
};

// Gives the location text handed to the manager when a file is declared.
class IFournisseurEmplacement : public virtual IInterface {
    KT_INTERFACE(IFournisseurEmplacement, "{2A6F4C19-8E3B-4D70-B5A1-6C0E9F83D2B4}")
public:
    virtual String Emplacement() = 0;
};
