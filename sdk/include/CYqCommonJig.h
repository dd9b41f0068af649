#pragma once
// The utility library's jig base: owns the entity being dragged until it is
// added to the drawing, and sets the usual input controls.
#include <memory>

#include "YqEdJig.h"

class CYqCommonJig : public YqEdJig {
 public:
  CYqCommonJig();
  ~CYqCommonJig() override;

  YqDbEntity* entity() const override { return m_entity.get(); }
  // Adds the entity to the current space (the drawing owns it then).
  YqDbObjectId appendEntity();
  // Drops the entity without adding it.
  void discardEntity() { m_entity.reset(); }

 protected:
  void setEntity(YqDbEntity* entity);  // takes ownership

 private:
  std::unique_ptr<YqDbEntity> m_entity;
};
