CREATE OR REPLACE PROCEDURE rozlicz_tools(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p2 VARCHAR(255),
                                          INOUT p_kw DECIMAL(19, 4), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The end of a server-side settling (rozlicz_E_Rozlicz_tools):
  --   't_r_rozrach.Apply' settles D (p_guid) with the checked rows of the
  --     session's t_cdsNieRozlicz in their order through the settlement
  --     routine (one unit, audited, every partner judged there; it sets the
  --     states and settlement dates of D and its partners itself, so no
  --     second unit follows that could interleave with another station's
  --     settling); answers the routine's row (result, dotyczy, ile);
  --     p_kw becomes what the choice settled of D in its settlement currency.
  --   't_r_rozrach.Clear' drops the table (nothing else; safe to call twice).
BEGIN
  DECLARE v_list TEXT DEFAULT '';
  IF p_action = 't_r_rozrach.Apply' THEN
    BEGIN
      DECLARE v_missing INT DEFAULT 0;
      DECLARE CONTINUE HANDLER FOR 1146 SET v_missing = 1;
      SELECT IFNULL(GROUP_CONCAT(GUID ORDER BY lp, GUID SEPARATOR ';'), ''), IFNULL(SUM(C_UdzialWal_dla_DokRozl), 0)
        INTO v_list, p_kw
        FROM t_cdsNieRozlicz WHERE checked <> 0 AND GUID <> IFNULL(p_guid, '');
      IF v_missing THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak danych rozliczenia: otwórz rozliczenie dokumentu ponownie.';
      END IF;
    END;
    CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', p_guid, v_list, '', '', '');
  ELSEIF p_action = 't_r_rozrach.Clear' THEN
    DROP TEMPORARY TABLE IF EXISTS t_cdsNieRozlicz;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana czynność rozliczeń.';
  END IF;
END
