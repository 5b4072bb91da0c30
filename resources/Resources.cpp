/*
 * Finds a resource by linear, case-sensitive search; the first match wins.
 */
#include "resources/Resources.h"

const TResource* FindResource(std::string_view name) {
  for (const TResource& resource : AllResources())
    if (resource.Name == name) return &resource;
  return nullptr;
}
