/*
 * Makes requests autoreleased, so a caller that keeps one must retain it.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return autoreleased(new HttpRequest()); }

}  // namespace engine
