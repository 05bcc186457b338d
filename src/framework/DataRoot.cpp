/*
 * Gathers holders by reparenting their objects under this one; null is ignored.
 */
#include "framework/DataRoot.h"

void DataRoot::AddData(engine::GameObject* object) {
    if (object) object->SetParent(&gameObject());
}
