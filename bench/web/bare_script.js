// bare.html's script, for bare_script.html.
const context = document.getElementById('screen').getContext('2d');
context.fillStyle = '#008080';
context.fillRect(80, 5, 306, 176);
performance.mark('pailoom-first-frame');
