package android.view;

public class View {
    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }
    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {}
    public WindowInsets onApplyWindowInsets(WindowInsets insets) { return insets; }
}
