// The page-source fetcher.
#pragma once

#include "platform/form.h"

class SourceFetcherWindow : public platform::Form {
 public:
  SourceFetcherWindow();
};
