#pragma once
#include "config/image_state.h"

// The working image, the current customer and AssignedFunctionCount as they were, put back
// however a step that borrows them ends (a download read aside, a configuration loaded to
// compare with).
class WorkingConfigurationKept {
public:
    explicit WorkingConfigurationKept(ImageState& ws)
        : m_ws(ws), m_image(ws.Image), m_customer(ws.CurrentCustomer), m_functions(ws.AssignedFunctionCount) {
    }
    ~WorkingConfigurationKept() {
        m_ws.Image = m_image;
        m_ws.CurrentCustomer = m_customer;
        m_ws.AssignedFunctionCount = m_functions;
    }
    WorkingConfigurationKept(const WorkingConfigurationKept&) = delete;
    WorkingConfigurationKept& operator=(const WorkingConfigurationKept&) = delete;

private:
    ImageState& m_ws;
    Tag_GlobalBuffer m_image;
    CustomerRecord m_customer;
    int m_functions;
};
