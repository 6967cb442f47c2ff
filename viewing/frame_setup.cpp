#include "viewing/frame_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "viewing/camera.h"
#include "viewing/projection.h"

namespace {

// Directional lights (w = 0), fixed in the world.
const GLfloat light0Position[4] = {4.0f, 2.0f, -4.0f, 0.0f};
const GLfloat light0Diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat light1Position[4] = {-2.0f, 1.0f, 5.0f, 0.0f};
const GLfloat light1Diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void setUpFrame(const FrameSetUp& frame, Camera& camera)
{
    if (frame.firstInContext) {
        glShadeModel(GL_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        // A pick render that comes before the first draw after a resize
        // must stay unlit, or the pick colours come out shaded.
        if (!frame.picking)
            glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        glEnable(GL_NORMALIZE);
    }

    glViewport(-frame.tileLeft, -frame.tileBottom, frame.width, frame.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A collapsed window still gets a finite projection.
    int height = frame.height > 0 ? frame.height : 1;
    const double field = frame.fieldOfView > 0.0 ? frame.fieldOfView : FIELD_OF_VIEW;
    gluPerspective(field, float(frame.width) / float(height), NEAR_PLANE, FAR_PLANE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The camera goes into the projection matrix, so the model-view matrix
    // the model draws with holds world transforms only.
    camera.applyView();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Set under the identity model-view, so the lights stay put in the world.
    glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light0Diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, light1Position);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, light1Diffuse);
}
