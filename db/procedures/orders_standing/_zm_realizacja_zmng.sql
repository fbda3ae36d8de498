CREATE OR REPLACE PROCEDURE _zm_realizacja_zmng(IN p_doc VARCHAR(255), IN p_order VARCHAR(38), IN p_params TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The server's realisation of one standing order (zamwpermn 1) into its
  -- saved document p_doc (a new braced key): the order's open lines at what
  -- is left of them and at the lines' prices, into the kind of its side
  -- (_zm_realizacja_e: WZ, PZ or MM), numbered and saved at once
  -- (opng_E_Let 'Apply': stock, numbers, the lines realised). Whole or
  -- absent: the save is one transaction of its own, so the call is refused
  -- inside the caller's. One station at a time realises one order (the
  -- road's claim on the order), so the second finds what the first left.
  -- Under "ZM_REALIZUJ_ZM_PERMANENTNE"; only an order the session's person
  -- sees and nobody has open in an order editor. An order not realised
  -- leaves its number and the reason among the session's problems
  -- (_zm_realizacja_problemy, read by C_Zelto_OPZM_Proc). p_params: no
  -- parameters are known yet (the text must be empty).
  -- The caller sees the outcome in opng (the document saved or absent) and
  -- in the problems; the filling's own result sets say nothing of it.
  -- Internal: called by C_Zelto_TE_Proc('CREATE', 'Realizacja.ZM.From.zmng').
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_found, v_perm, v_ok, v_claimed INT DEFAULT 0;
  DECLARE v_made TINYINT DEFAULT 0;
  DECLARE v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_label VARCHAR(200) DEFAULT NULL;
  DECLARE v_claim VARCHAR(100) DEFAULT CONCAT('zm.realizacja.', IFNULL(p_order, ''));
  DECLARE v_msg TEXT DEFAULT NULL;
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF @@in_transaction OR NOT @@autocommit THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówień nie realizuje się wewnątrz otwartej transakcji.';
  END IF;
  body: BEGIN
    SELECT 1, n.zamwpermn, n.ugrpGUID,
           CONCAT(n.nrzamw, IF(IFNULL(n.kontrsymbol, '') <> '', CONCAT(' (', n.kontrsymbol, ')'), ''))
      INTO v_found, v_perm, v_ugrp, v_label
      FROM @AUTH@.zmng n WHERE n.GUID = IFNULL(p_order, '') LIMIT 1;
    IF v_found = 0 OR (v_ugrp <> '' AND _opng_rejestr_widzi(_sys_session_person(), v_ugrp) <> 1) THEN
      SET v_label = NULL, v_msg = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
      LEAVE body;
    END IF;
    IF _sys_right_level('ZM_REALIZUJ_ZM_PERMANENTNE') <= 0 THEN
      SET v_msg = 'Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ZM_REALIZUJ_ZM_PERMANENTNE';
      LEAVE body;
    END IF;
    IF v_perm <> 1 THEN
      SET v_msg = 'To nie jest zamówienie permanentne.';
      LEAVE body;
    END IF;
    IF IFNULL(p_params, '') <> '' THEN
      SET v_msg = 'Nieznane parametry realizacji zamówienia.';
      LEAVE body;
    END IF;
    IF IFNULL(p_doc, '') NOT REGEXP '^[{][0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}[}]$' THEN
      SET v_msg = 'Niepoprawny identyfikator nowego dokumentu.';
      LEAVE body;
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_doc)
       OR EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_doc) THEN
      SET v_msg = 'Dokument o tym identyfikatorze już istnieje.';
      LEAVE body;
    END IF;
    CALL _road_claim(v_claim, 10, 600, v_claimed);
    IF v_claimed = 0 THEN
      SET v_msg = 'Zamówienie realizuje w tej chwili inne stanowisko.';
      LEAVE body;
    END IF;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        GET DIAGNOSTICS CONDITION 1 v_msg = MESSAGE_TEXT;
        ROLLBACK;
      END;
      IF EXISTS (SELECT 1 FROM @AUTH@.zmng_e e WHERE e.GUID = p_order) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie jest otwarte do edycji na innym stanowisku.';
      END IF;
      CALL Opng_E_init('INSERT', p_doc, '', '', '');
      SET v_made = EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_doc AND session_idn = v_session);
      SET v_msg = (SELECT msg FROM @AUTH@._ng_e_msg
                    WHERE session_idn = v_session AND GUID = p_doc AND Effect = 'Stop' ORDER BY idn LIMIT 1);
      IF v_msg IS NOT NULL OR NOT v_made THEN
        SET v_msg = IFNULL(v_msg, 'Nie udało się założyć kopii edycyjnej dokumentu.');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
      END IF;
      CALL _zm_realizacja_e(p_doc, p_order, '0', '');
      CALL opng_E_Let('Apply', p_doc, '', '');
      SET v_ok = 1;
    END;
    IF v_made THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
        CALL opng_E_Let('Clear', p_doc, '', '');
      END;
    END IF;
    DELETE FROM @AUTH@._ng_e_msg WHERE session_idn = v_session AND GUID = p_doc;
    CALL _road_release(v_claim);
  END body;
  IF NOT v_ok THEN
    SET v_msg = IFNULL(v_msg, 'Zamówienia nie zrealizowano.');
    INSERT INTO @AUTH@._zm_realizacja_problemy (session_idn, tekst)
      VALUES (v_session, LEFT(CONCAT('Zamówienie ', IFNULL(v_label, CONCAT('"', LEFT(IFNULL(p_order, ''), 38), '"')),
                                     ': ', REPLACE(v_msg, '\r', ' ')), 1000));
  END IF;
END
