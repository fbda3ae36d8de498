CREATE OR REPLACE PROCEDURE _ZAM_Kopiuj(IN p1 VARCHAR(38), IN p_order VARCHAR(38), INOUT p_new VARCHAR(38),
                                        IN p_kind INT, IN p5 INT, IN p6 VARCHAR(38), IN p_mag INT, IN p8 INT,
                                        IN p9 VARCHAR(38), IN p10 VARCHAR(38), IN p11 VARCHAR(38), IN p_date VARCHAR(20),
                                        IN p13 BOOLEAN, IN p_mode VARCHAR(30), IN p15 VARCHAR(255), IN p16 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Copies of a stored order made on the server. The only mode:
  --   'DEPOZYT': the deposit of a realised order (status 2): a new order of
  --     its kind holding its current lines again, nothing realised, with
  --     the off-balance warehouse p_mag (Magazyny.pozabilans 1) on the
  --     header and every line, due on p_date ('yyyy-mm-dd'); made by the
  --     copy road (_zm_clone_order: one transaction of its own, the
  --     server's number and figures, the orders' guard judging the
  --     person's right to enter orders of the kind) and, as every copy of
  --     a chosen kind, temporary until it is turned into a normal order.
  --     p_new gets its key. The other arguments are not used.
BEGIN
  DECLARE v_status, v_kind INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_date DATE DEFAULT NULL;
  IF _ng_e_session() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_mode, '') <> 'DEPOZYT' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ZAM_Kopiuj: nieznany sposób kopiowania zamówienia.';
  END IF;
  SELECT status, rodzaj, ugrpGUID INTO v_status, v_kind, v_ugrp
    FROM @AUTH@.zmng WHERE GUID = IFNULL(p_order, '') ORDER BY idn LIMIT 1;
  IF v_kind IS NULL OR _zmng_widoczne(v_ugrp) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  END IF;
  IF v_status <> 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Depozyt tworzy się tylko z zamówienia zrealizowanego.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = IFNULL(p_mag, 0) AND pozabilans = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Depozyt przyjmuje tylko magazyn pozabilansowy.';
  END IF;
  IF IFNULL(p_date, '') NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' OR STR_TO_DATE(p_date, '%Y-%m-%d') IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy termin realizacji zamówienia.';
  END IF;
  SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
  CALL _zm_clone_order(p_order, v_kind, v_date, 0, '', p_mag, 0, p_new);
  IF p_new IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie nie ma pozycji do przeniesienia do depozytu.';
  END IF;
END
