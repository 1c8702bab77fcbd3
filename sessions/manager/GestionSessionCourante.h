#pragma once
// The holder of a current session. A holder made from another (its parent) gives the
// parent's allowance back when it goes, if it held a client session.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>

class IAccesseurIdSessionCourante : public virtual IInterface {
    KT_INTERFACE(IAccesseurIdSessionCourante, "{0EE6CD42-D6DE-4AEA-AEA9-919C9EDEFAC8}")
public:
    // The null GUID when there is no session; answers while use is forbidden.
    virtual TGUID GetIdSessionCourante() = 0;
};

class IAccesseurLectureSessionCourante : public virtual IInterface {
    KT_INTERFACE(IAccesseurLectureSessionCourante, "{7709DBD2-3D9A-46E2-AEDB-C080106D0DA7}")
public:
    // Raises "Impossible d'utiliser cette session" while use is forbidden.
    virtual Ref<ISessionUtilisateur> GetSessionCourante() = 0;
};

class IAccesseurLectureEcritureSessionCourante : public virtual IAccesseurLectureSessionCourante {
    KT_INTERFACE(IAccesseurLectureEcritureSessionCourante, "{212ED293-A281-4E8F-B336-3F102D3BCBAE}")
public:
    // Allowed while use is forbidden.
    virtual void SetSessionCourante(ISessionUtilisateur* ASession) = 0;
    virtual void InterdireUtilisation() = 0;
    virtual void AutoriserUtilisation() = 0;
};

// What GetEtatSessionCourante gives and RestaurerEtatSessionCourante takes back.
struct TypeEtatSessionCourante {
    TGUID IdSession;
    int32_t Niveau = -1;
};

class TGestionSessionCourante : public TObjetInterfacable,
                                public virtual IAccesseurIdSessionCourante,
                                public virtual IAccesseurLectureEcritureSessionCourante {
    KT_CLASSE(TGestionSessionCourante, TObjetInterfacable)
public:
    explicit TGestionSessionCourante(IAccesseurLectureEcritureSessionCourante* AParent);
    // Never raises, whatever the state of the session held.
    ~TGestionSessionCourante() override;

    TGUID GetIdSessionCourante() override;
    Ref<ISessionUtilisateur> GetSessionCourante() override;
    void SetSessionCourante(ISessionUtilisateur* ASession) override;
    void InterdireUtilisation() override;
    void AutoriserUtilisation() override;

private:
    Ref<ISessionUtilisateur> FSession;
    bool FInterdit = false;
    Ref<IAccesseurLectureEcritureSessionCourante> FParent;
};

namespace GestionSessionCourante {

// A holder without parent: the main holder of a sessions manager.
Ref<IAccesseurLectureEcritureSessionCourante> CreerGestionSessionCourante();

} // namespace GestionSessionCourante
