CREATE OR REPLACE PROCEDURE _po_e_dla_zaznaczonych_zm(IN p_action VARCHAR(40), IN p_guid VARCHAR(38),
                                                      IN v_num DECIMAL(30,6), IN v_int INT, IN v_date DATE,
                                                      IN v_all TINYINT, IN p_kat VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions editor's bulk actions on this session's order copy
  -- p_guid, with the values _po_e_dla_zaznaczonych checked: they act on
  -- the positions ticked (Tag 1), the deletions of the untagged on the
  -- rest. An order's positions are counted from their price to their value
  -- and priced by the header's price class, so the calculation kind and
  -- the price list of a position are refused with the reason. One
  -- transaction (none may be open around it); the copy is counted again.
  -- Internal: called by _po_e_dla_zaznaczonych only (not granted).
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos VARCHAR(38);
  DECLARE c_tagged CURSOR FOR
    SELECT GUID FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND Tag = 1 AND idntowr <> '' ORDER BY lp, GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_action = 'rodzaj_przeliczenia' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycje zamówienia liczone są zawsze od ceny do wartości.';
  END IF;
  IF p_action = 'ZmianaIdnCennika' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ceny pozycji zamówienia wynikają z klasy cenowej jego nagłówka.';
  END IF;
  CALL _ng_e_no_transaction();
  CALL _ng_e_own(p_guid, 'OWN');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.zmng_e WHERE GUID = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'To nie jest kopia edycyjna zamówienia.';
  END IF;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      RESIGNAL;
    END;
    -- Read committed: the copy's rows only, no gap locks another station's
    -- copy rows beside them would wait for.
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    DO (SELECT COUNT(*) FROM @AUTH@.zmng_e WHERE GUID = p_guid FOR UPDATE);
    CASE p_action
      WHEN 'SetRabatForTag' THEN
        UPDATE @AUTH@.zmpo_e SET rabat = v_num WHERE idnng = p_guid AND Tag = 1;
      WHEN 'ZwiekszRabatO' THEN
        UPDATE @AUTH@.zmpo_e SET rabat = LEAST(100, GREATEST(-999, ROUND(rabat + v_num, 4)))
         WHERE idnng = p_guid AND Tag = 1;
      WHEN 'ZwiekszRabatRazy' THEN
        UPDATE @AUTH@.zmpo_e SET rabat = LEAST(100, GREATEST(-999, ROUND(rabat * (1 + v_num / 100), 4)))
         WHERE idnng = p_guid AND Tag = 1;
      WHEN 'ZmienaRabatOdCenyZRabat' THEN
        UPDATE @AUTH@.zmpo_e
           SET rabat = LEAST(100, GREATEST(-999, ROUND(100 - (100 - rabat) * (1 - v_num / 100), 4)))
         WHERE idnng = p_guid AND Tag = 1;
      WHEN 'SetVatForTag' THEN
        UPDATE @AUTH@.zmpo_e SET idnvat = v_int WHERE idnng = p_guid AND Tag = 1;
      WHEN 'TerminRealizacji' THEN
        UPDATE @AUTH@.zmpo_e SET terminrealizacji = v_date WHERE idnng = p_guid AND Tag = 1;
      WHEN 'StawkaCelna' THEN
        UPDATE @AUTH@.zmpo_e SET stawkacla = v_num WHERE idnng = p_guid AND Tag = 1;
      WHEN 'ZmianaSymbolu' THEN
        UPDATE @AUTH@.zmpo_e SET TypSymbolow = v_int WHERE idnng = p_guid AND Tag = 1;
      WHEN 'Katcole' THEN
        UPDATE @AUTH@.zmpo_e
           SET kat0 = IF(p_kat = 'kat0', v_int, kat0), kat1 = IF(p_kat = 'kat1', v_int, kat1),
               kat2 = IF(p_kat = 'kat2', v_int, kat2), kat3 = IF(p_kat = 'kat3', v_int, kat3),
               kat4 = IF(p_kat = 'kat4', v_int, kat4)
         WHERE idnng = p_guid AND Tag = 1;
      WHEN 'Nalicz_Ceny_i_Rabat' THEN
        DO 0;
      WHEN 'delete.for.tag' THEN
        DELETE FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND Tag = 1;
      WHEN 'delete.for.untag' THEN
        DELETE FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND Tag <> 1;
      WHEN 'DeleteAllIloscIsZero' THEN
        DELETE FROM @AUTH@.zmpo_e WHERE idnng = p_guid AND ilosc = 0;
    END CASE;
    IF p_action = 'Nalicz_Ceny_i_Rabat' THEN
      OPEN c_tagged;
      tagged: LOOP
        FETCH c_tagged INTO v_pos;
        IF v_done THEN
          LEAVE tagged;
        END IF;
        CALL _pozycje_cenyrabat_zmpo_e('', v_pos, FALSE, TRUE, '', '');
      END LOOP;
      CLOSE c_tagged;
    END IF;
    CALL _zmng_e_recalc(p_guid);
    COMMIT;
  END;
END
