// The statistics window: page counts for this run and for all runs.
#pragma once

#include "platform/form.h"

class StatisticsWindow : public platform::Form {
 public:
  StatisticsWindow();
};
