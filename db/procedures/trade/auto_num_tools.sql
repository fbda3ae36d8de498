CREATE OR REPLACE PROCEDURE auto_num_tools(IN p_action VARCHAR(30), IN p_name VARCHAR(50), IN p_rodzaj INT,
                                           IN p4 VARCHAR(50), IN p5 VARCHAR(50), IN p6 VARCHAR(50),
                                           IN p_klucz VARCHAR(50), IN p_rok INT, IN p_miesiac INT,
                                           IN p10 VARCHAR(50), IN p11 VARCHAR(50), IN p12 VARCHAR(50),
                                           IN p_prefix VARCHAR(50), IN p14 VARCHAR(50), IN p15 VARCHAR(50),
                                           IN p16 VARCHAR(50), OUT p_nr INT, OUT p_text VARCHAR(120))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'INC_NUM_TEXT': draws the next number of the text series named p_name
  -- ('oper_wewn': the register numbers of the registry office) for the kind,
  -- the key text p_klucz (the proof kind) and the year p_rok, and answers it
  -- in p_nr and as text in p_text: "<number>/<year>", led by p_prefix and a
  -- slash when p_prefix is not empty. Every number given is a row of
  -- auto_num, inserted in the caller's transaction: a rolled-back save gives
  -- its number back, and two stations never get one number; no client's
  -- transaction holds the series past this statement (_number_take). The
  -- counters are reached through the logon schema's view, so a session's
  -- temporary table of their name hands out no numbers.
  -- 'NRFVWEWN': the internal invoice number of an import or intra-EU
  -- purchase. p_name is the document's number as it stands and p_rok the
  -- fiscal year worked on; a document without a number gets the next one
  -- of the year's series 'NRFVWEWN' (kind 0, no key), "FW/<number>/<year>",
  -- a numbered one keeps its number (nothing is drawn). Answered in p_nr
  -- (the number drawn, NULL when none) and p_text, and as one row of the
  -- column "numer".
BEGIN
  DECLARE v_klucz VARCHAR(50) DEFAULT IFNULL(p_klucz, '');
  SET p_nr = NULL, p_text = NULL;
  IF p_action = 'NRFVWEWN' THEN
    IF p_rok IS NULL OR p_rok < 1900 OR p_rok > 2999 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: brak roku obrachunkowego serii.';
    END IF;
    IF TRIM(IFNULL(p_name, '')) <> '' THEN
      SET p_text = p_name;
    ELSE
      CALL _number_take(1, 'NRFVWEWN', 0, 0, '', p_rok, 1, p_nr);
      SET p_text = CONCAT('FW/', p_nr, '/', p_rok);
    END IF;
    SELECT p_text AS numer;
  ELSEIF p_action = 'INC_NUM_TEXT' THEN
    IF p_name IS NULL OR p_name NOT IN ('oper_wewn') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: nieznana seria numeracji.';
    END IF;
    IF p_rodzaj IS NULL OR p_rok IS NULL OR p_rok < 1900 OR p_rok > 2999 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: brak rodzaju lub roku serii.';
    END IF;
    CALL _number_take(1, p_name, p_rodzaj, 0, v_klucz, p_rok, 1, p_nr);
    SET p_text = IF(IFNULL(p_prefix, '') = '', CONCAT(p_nr, '/', p_rok), CONCAT(p_prefix, '/', p_nr, '/', p_rok));
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auto_num_tools: nieznana operacja.';
  END IF;
END
