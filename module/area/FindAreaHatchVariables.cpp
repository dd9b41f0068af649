/*
 * The constructor saves all eight variables through the guard member first, then sets all but
 * HPSCALE; the guard writes the saved values back when the object is destroyed.
 */
#include "FindAreaHatchVariables.h"

#include "CCommonFun.h"

FindAreaHatchVariables::FindAreaHatchVariables()
    : m_saved({u"HPANG", u"HPASSOC", u"HPDOUBLE", u"HPDRAWORDER", u"HPGAPTOL", u"HPNAME",
               u"HPSCALE", u"CMDECHO"}) {
  CCommonFun::yqedSetVarEx(u"HPANG", 0.0);
  CCommonFun::yqedSetVarEx(u"HPASSOC", 1);
  CCommonFun::yqedSetVarEx(u"HPDOUBLE", 0);
  CCommonFun::yqedSetVarEx(u"HPDRAWORDER", 1);
  CCommonFun::yqedSetVarEx(u"HPGAPTOL", 0.0);
  CCommonFun::yqedSetVarEx(u"HPNAME", YqStringView(u"SOLID"));
  CCommonFun::yqedSetVarEx(u"CMDECHO", 0);
}
