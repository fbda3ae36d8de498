CREATE OR REPLACE PROCEDURE C_Zelto_OPZM_Proc(IN p_action VARCHAR(100), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                              IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255),
                                              IN p6 VARCHAR(255), IN p7 VARCHAR(255), IN p8 VARCHAR(255),
                                              IN p9 VARCHAR(255), INOUT p_params TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The orders' server messages for the session:
  --   'Sys_Msg.SELECT.RealizacjaZM': one row, Msg: the problems of the
  --     batch realisation of orders this session has not read yet, one line
  --     each in the order they came (the first 500, then how many more),
  --     empty when there were none; they are read once.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_last BIGINT DEFAULT NULL;
  DECLARE v_count INT DEFAULT 0;
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_action, '') <> 'Sys_Msg.SELECT.RealizacjaZM' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_OPZM_Proc: nieznana akcja.';
  END IF;
  SELECT MAX(idn), COUNT(*) INTO v_last, v_count FROM @AUTH@._zm_realizacja_problemy WHERE session_idn = v_session;
  SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(t.tekst ORDER BY t.idn SEPARATOR '\r\n')
                          FROM (SELECT idn, tekst FROM @AUTH@._zm_realizacja_problemy
                                 WHERE session_idn = v_session AND idn <= v_last ORDER BY idn LIMIT 500) t), ''),
                IF(v_count > 500, CONCAT('\r\nPozostałych problemów: ', v_count - 500, '.'), '')) AS Msg;
  DELETE FROM @AUTH@._zm_realizacja_problemy WHERE session_idn = v_session AND idn <= v_last;
END
