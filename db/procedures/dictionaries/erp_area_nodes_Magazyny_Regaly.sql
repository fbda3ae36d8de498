CREATE OR REPLACE PROCEDURE erp_area_nodes_Magazyny_Regaly(
  p_action VARCHAR(50), p_guid VARCHAR(38), p_parent VARCHAR(38), p_symbol VARCHAR(255), p_nazwa VARCHAR(255),
  p_text1 VARCHAR(255), p_text2 VARCHAR(255), p_regaly INT, p_sekcje INT, p_pietra INT,
  p_text3 VARCHAR(255), p_text4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Makes storage places under the place p_parent, the first new node with
  -- the key p_guid:
  --  'create.Magazyn': a warehouse of the symbol (at most 10 characters, not
  --    yet used) and the name, and its node (kind "MAG") naming it;
  --  'create.Regaly': a node "Regały" (kind "REG") holding p_regaly racks
  --    (kind "R"), each of p_sekcje sections ("S"), each of p_pietra shelves
  --    ("P"), their symbols the parent's followed by "-R01", "-S01", "-P01".
  -- Every number is 0..99 and at most 10 000 nodes are made at once. Only a
  -- connection with a logged program session may call it. The call is one
  -- unit: in its own transaction, or inside the caller's behind a savepoint;
  -- on an error nothing of it is left behind.
BEGIN
  DECLARE v_idn INT;
  DECLARE v_root VARCHAR(50);
  DECLARE v_r INT DEFAULT 1;
  DECLARE v_s INT;
  DECLARE v_p INT;
  DECLARE v_rguid VARCHAR(38);
  DECLARE v_sguid VARCHAR(38);
  DECLARE v_rsym VARCHAR(50);
  DECLARE v_ssym VARCHAR(50);
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT erp_area_nodes_mr;
    END IF;
    RESIGNAL;
  END;

  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_guid, '') = '' OR EXISTS (SELECT 1 FROM erp_area_nodes WHERE GUID = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nowe miejsce musi mieć nowy identyfikator.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM erp_area_nodes WHERE GUID = p_parent AND deleted = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybierz miejsce, pod którym powstaną nowe pozycje.';
  END IF;
  SELECT Symbol INTO v_root FROM erp_area_nodes WHERE GUID = p_parent;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT erp_area_nodes_mr;
  END IF;
  SET v_started = 1;

  IF p_action = 'create.Magazyn' THEN
    SET p_symbol = TRIM(IFNULL(p_symbol, ''));
    IF p_symbol = '' OR CHAR_LENGTH(p_symbol) > 10 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Symbol magazynu musi mieć od 1 do 10 znaków.';
    END IF;
    IF EXISTS (SELECT 1 FROM Magazyny WHERE symbol = p_symbol) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Magazyn o tym symbolu już istnieje.';
    END IF;
    SELECT IFNULL(MAX(IdnMagazynu), 0) + 1 INTO v_idn FROM Magazyny FOR UPDATE;
    INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (v_idn, LEFT(IFNULL(NULLIF(p_nazwa, ''), p_symbol), 50), p_symbol);
    INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID, IdnMagazynu)
    VALUES (p_guid, 'MAG', p_symbol, LEFT(IFNULL(NULLIF(p_nazwa, ''), p_symbol), 150), p_parent, v_idn);
  ELSEIF p_action = 'create.Regaly' THEN
    IF p_regaly NOT BETWEEN 1 AND 99 OR p_sekcje NOT BETWEEN 0 AND 99 OR p_pietra NOT BETWEEN 0 AND 99
       OR p_regaly * GREATEST(p_sekcje, 1) * GREATEST(p_pietra, 1) > 10000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ilość regałów, sekcji i pięter: od 1 do 99 regałów, po 0 do 99 sekcji i pięter, razem najwyżej 10 000 pozycji.';
    END IF;
    INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID) VALUES (p_guid, 'REG', LEFT(CONCAT(v_root, '-REG'), 50), 'Regały', p_parent);
    WHILE v_r <= p_regaly DO
      SET v_rguid = CONCAT('{', UPPER(UUID()), '}'), v_rsym = LEFT(CONCAT(v_root, '-R', LPAD(v_r, 2, '0')), 50);
      INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID) VALUES (v_rguid, 'R', v_rsym, CONCAT('Regał ', v_r), p_guid);
      SET v_s = 1;
      WHILE v_s <= p_sekcje DO
        SET v_sguid = CONCAT('{', UPPER(UUID()), '}'), v_ssym = LEFT(CONCAT(v_rsym, '-S', LPAD(v_s, 2, '0')), 50);
        INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID) VALUES (v_sguid, 'S', v_ssym, CONCAT('Sekcja ', v_s), v_rguid);
        SET v_p = 1;
        WHILE v_p <= p_pietra DO
          INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID)
          VALUES (CONCAT('{', UPPER(UUID()), '}'), 'P', LEFT(CONCAT(v_ssym, '-P', LPAD(v_p, 2, '0')), 50), CONCAT('Piętro ', v_p), v_sguid);
          SET v_p = v_p + 1;
        END WHILE;
        SET v_s = v_s + 1;
      END WHILE;
      SET v_r = v_r + 1;
    END WHILE;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane działanie procedury erp_area_nodes_Magazyny_Regaly.';
  END IF;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT erp_area_nodes_mr;
  END IF;
END
