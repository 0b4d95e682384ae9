#pragma once
// Told when an alert starts and finishes showing and dismissing. Scene layers and alerts that
// open other alerts implement it as a secondary base; every call is empty by default.

class CCAlertBase;

class CCAlertBaseDelegate {
public:
    virtual ~CCAlertBaseDelegate() = default;
    virtual void alertWillShow(CCAlertBase* alert) {}
    virtual void alertWillDismiss(CCAlertBase* alert) {}
    virtual void alertDidShow(CCAlertBase* alert) {}
    virtual void alertDidDismiss(CCAlertBase* alert) {}
};
